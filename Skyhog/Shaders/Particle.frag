#version 330 core
// Particle.frag - the pig's stream and its splashes (see Particle.vert).
// The stream is pale, warm yellow liquid: see-through in the middle, a little
// denser at its edges, with a soft sheen down the column and a soft spot of
// light on each drop. Splashes: rings of foam spreading on the sea, droplets
// thrown up from the sea, the sand or a person who was hit, and sand darkened
// where it got wet. All fade within about a second.
//
// Output is premultiplied (the stream's draw blends with 1, 1 - alpha): over
// the open sea, a fragment also adds what the sea will add there, and lets
// through only as much of the floor behind as the sea would (Sea from the
// vertex stage). Empty parts are discarded so the sea is drawn there.

in vec2 Local;
in vec4 ParticleColor;
flat in int Kind;
flat in float Age;
flat in float Seed;
flat in vec4 Shape;
flat in vec4 Thread;
flat in float Strung;
flat in vec4 Sea;

layout(location = 0, index = 0) out vec4 FragColor;
// The wet spots' own draw adds FragColor to what lies behind and multiplies
// that by FragFilter, colour by colour; every other draw ignores FragFilter.
layout(location = 0, index = 1) out vec4 FragFilter;

const int DROP = 0;
const int DROP_OVER_SEA = 1;
const int SEA_RING = 2;
const int SEA_BURST = 3;
const int WET_SPOT = 4;
const int SAND_BURST = 5;
const int HIT_BURST = 6;

const vec3 FOAM = vec3(0.93, 0.97, 1.0);
const vec3 PALE = vec3(1.0, 0.74, 0.7);    // what the stream's colour is softened towards
const vec3 WET_SAND = vec3(0.72, 0.68, 0.6); // what a wet spot multiplies the sand by where it is wettest
const float GRAVITY = 9.0;   // pulls the burst's droplets back, in square sizes per second squared

// Signed distance from p to a capsule standing on the origin: a circle of
// radius r1 there, one of r2 at (0, h), and the tangent lines between them
// (h > |r1 - r2|). Negative inside.
float unevenCapsule(vec2 p, float r1, float r2, float h)
{
    p.x = abs(p.x);
    // The tangent lines make an angle with the axis whose sine is (r1 - r2) / h.
    float s = (r1 - r2) / h;
    float c = sqrt(1.0 - s * s);
    float k = dot(p, vec2(-s, c));   // how far up the axis p lies, measured along the tangent
    if (k < 0.0)
        return length(p) - r1;
    if (k > c * h)
        return length(p - vec2(0.0, h)) - r2;
    return dot(p, vec2(c, s)) - r1;
}

// The union of two shapes' distances, rounded over k where they meet, as
// liquid joins.
float smoothUnion(float a, float b, float k)
{
    float t = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, t) - k * t * (1.0 - t);
}

// A number in 0..1 for an instance's seed and a count, worked out in integer
// arithmetic so that every GPU gives the very same one.
float hash(float seed, int n)
{
    uint h = uint(seed * 65535.0) * 747796405u + uint(n) * 2891336453u + 12345u;
    h ^= h >> 16u;
    h *= 0x7feb352du;
    h ^= h >> 15u;
    h *= 0x846ca68bu;
    h ^= h >> 16u;
    return float(h >> 8u) / 16777216.0;
}

// Droplets thrown out from a point of the burst's square (Local -1..1),
// spread over `fan` radians either side of straight up, and pulled back down;
// how much of this fragment they cover. On a surface they start from the
// landing point (y = -0.7) and vanish back into it. pixel: Local's size of
// one pixel.
float droplets(int count, float speed, float life, float fan, float fromY, bool surface, float pixel)
{
    float t = Age;
    if (t >= life)
        return 0.0;
    float cover = 0.0;
    for (int i = 0; i < count; ++i) {
        float fi = float(i);
        float angle = ((fi + 0.5) / float(count) * 2.0 - 1.0) * fan + (hash(Seed, i) - 0.5) * 0.4;
        float v = speed * (0.55 + 0.45 * hash(Seed, i + 64));
        vec2 at = vec2(sin(angle), cos(angle)) * v * t;
        at.y += fromY - 0.5 * GRAVITY * t * t;
        if (surface && at.y < fromY)
            continue;
        float radius = 0.09 * (1.0 - t / life) + 0.025;
        cover = max(cover, clamp(0.5 - (length(Local - at) - radius) / pixel, 0.0, 1.0));
    }
    return cover;
}

// A drop, its thread and bead, or a piece of the unbroken column: the
// colour and the coverage of this fragment.
vec4 dropShade(vec3 pale, float pixel)
{
    float r1 = Shape.x, r2 = Shape.y, h = Shape.z, broken = Shape.w;
    float d = unevenCapsule(Local, r1, r2, h);
    // How thick the liquid is here: the radius of the part this fragment lies in.
    float radius = mix(r1, r2, clamp(Local.y / h, 0.0, 1.0));
    // A thread about to snap fades out towards its loose end.
    float thin = 1.0;
    if (Thread.x > 0.0) {
        float thread = unevenCapsule(Local, Thread.x, 0.4 * Thread.x, max(Thread.y, Thread.x));
        if (thread < d) {
            radius = Thread.x;
            thin = 1.0 - 0.8 * clamp(Local.y / max(Thread.y, 1e-5), 0.0, 1.0) * (1.0 - Strung);
        }
        d = smoothUnion(d, thread, 0.6 * Thread.x);
    }
    if (Thread.z > 0.0) {
        float bead = length(Local - vec2(0.0, Thread.w)) - Thread.z;
        if (bead < d)
            radius = Thread.z;
        d = smoothUnion(d, bead, 0.5 * Thread.z);
    }
    float coverage = clamp(0.5 - d / pixel, 0.0, 1.0);
    // In the stream, each end overlaps the next drop's, and a pixel takes
    // the stream's colour only once: soft ends would leave seams, so the
    // ends are cut hard there and only the sides are smoothed.
    bool end = Local.y < 0.0 || Local.y > h;
    if (end && broken < 0.5)
        coverage = d <= 0.0 ? 1.0 : 0.0;
    // 0 at the edge, 1 where the liquid is thickest, as across a round thread.
    float depth = clamp(-d / max(radius, 1e-5), 0.0, 1.0);
    float bulge = sqrt(depth * (2.0 - depth));
    // A soft sheen down one side of the column; on a drop, a soft spot of
    // light up on its round bottom.
    float x = clamp(Local.x / max(radius, 1e-5), -1.0, 1.0);
    float sheenOff = (x + 0.4) / 0.35;
    vec2 spotOff = (Local - vec2(-0.3, 0.25) * r1) / (0.35 * r1);
    float sheen = mix(exp(-sheenOff * sheenOff) * 0.3, exp(-dot(spotOff, spotOff)) * 0.45, broken);
    vec3 edge = pale * vec3(0.97, 0.86, 0.7);
    vec3 rgb = mix(edge, pale, smoothstep(0.0, 0.8, bulge)) + vec3(1.0, 0.97, 0.88) * sheen;
    float alpha = max(mix(0.88, 0.7, bulge), sheen);
    return vec4(rgb, alpha * coverage * thin);
}

// A wet spot on the sand: how wet the sand is here (0 to about 1), and how
// much a bead of liquid lying on it covers.
vec2 wetSpot(float pixel)
{
    // Sand gone darker and a little browner where it got wet: the patch
    // soaks outwards at first, its edge uneven and soft, grain by grain a
    // little darker or lighter, and dries away. Each spot darkens what lies
    // under it by a share, so spots laid over each other darken it more.
    float r = length(Local);
    float angle = r > 1e-4 ? atan(Local.y, Local.x) : 0.0; // atan(0, 0) has no value
    float soak = 0.55 + 0.45 * sqrt(min(Age / 0.35, 1.0));
    float edge = soak * (0.66 + 0.1 * sin(3.0 * angle + Seed * 6.283) + 0.06 * sin(5.0 * angle + Seed * 17.0)
                         + 0.04 * sin(9.0 * angle + Seed * 29.0));
    float wet = 1.0 - smoothstep(0.4 * edge, edge, r);
    ivec2 cell = ivec2(floor(Local * 16.0)) + 32;
    float grain = 0.8 + 0.4 * hash(Seed, cell.x + 97 * cell.y);
    float fade = smoothstep(0.0, 0.05, Age) * (1.0 - smoothstep(0.4, 1.0, Age));
    float dark = wet * grain * fade;
    // A few beads of liquid still lying on the wet sand, soaking away.
    float bead = 0.0;
    vec2 beadCell = floor(Local * 7.0);
    int n = (int(beadCell.x) + 16) * 131 + (int(beadCell.y) + 16) * 7 + 5000;
    if (hash(Seed, n) > 0.8) {
        vec2 at = beadCell + 0.3 + 0.4 * vec2(hash(Seed, n + 3000), hash(Seed, n + 6000));
        float size = 0.12 + 0.1 * hash(Seed, n + 9000);
        bead = clamp(0.5 - (length(Local * 7.0 - at) - size) / (pixel * 7.0), 0.0, 1.0);
        bead *= (1.0 - smoothstep(0.3 * edge, 0.8 * edge, r)) * (1.0 - smoothstep(0.15, 0.6, Age));
    }
    return vec2(dark, 0.75 * bead);
}

void main()
{
    // One pixel in Local's units, worked out here where every fragment of
    // the quad takes the same path.
    float pixel = max(length(fwidth(Local)) * 0.7071, 1e-5);
    // The stream's colour, paler and warmer: a light straw yellow.
    vec3 pale = mix(ParticleColor.rgb, PALE, 0.6);
    vec3 rgb;
    float alpha;

    if (Kind == DROP || Kind == DROP_OVER_SEA) {
        vec4 liquid = dropShade(pale, pixel);
        rgb = liquid.rgb;
        alpha = liquid.a;
    } else if (Kind == SEA_RING) {
        // Foam where the stream strikes, and two rings spreading from it, the
        // second trailing; fast at first, then slower.
        float r = length(Local);
        float spread = 0.12 + 0.8 * sqrt(Age);
        float width = max(pixel * 1.5, 0.04 + 0.05 * Age);
        float ring = 1.0 - smoothstep(0.0, width, abs(r - spread));
        ring += 0.7 * (1.0 - smoothstep(0.0, width, abs(r - spread * 0.6)));
        float foam = (1.0 - smoothstep(0.05, 0.22, r)) * (1.0 - smoothstep(0.0, 0.3, Age));
        rgb = FOAM;
        float fading = max(1.0 - Age, 0.0);
        alpha = max(min(ring, 1.0) * fading * fading * 0.7, foam * 0.9);
    } else if (Kind == WET_SPOT) {
        vec2 spot = wetSpot(pixel);
        if (spot.x < 0.01 && spot.y < 0.01)
            discard;
        FragColor = vec4(pale * spot.y, spot.y);
        FragFilter = vec4(mix(vec3(1.0), WET_SAND, min(spot.x, 1.0)) * (1.0 - spot.y), 1.0);
        return;
    } else {
        // A hit sprays all round the person's middle; a landing throws up a fan.
        float cover = Kind == HIT_BURST ? droplets(12, 2.4, 0.5, 3.1416, 0.0, false, pixel)
                                        : droplets(6, 3.0, 0.4, 0.9, -0.7, true, pixel);
        rgb = Kind == SEA_BURST ? mix(FOAM, pale, 0.15) : mix(pale, vec3(1.0), 0.2);
        alpha = cover * (Kind == SEA_BURST ? 0.85 : 0.7);
    }

    FragFilter = vec4(1.0);
    if (alpha < 0.01)
        discard;
    if (Sea.a >= 0.0)
        FragColor = vec4(rgb * alpha + (1.0 - alpha) * Sea.rgb, 1.0 - (1.0 - alpha) * Sea.a);
    else
        FragColor = vec4(rgb * alpha, alpha);
}
