// common/wing_mark.glsl - how the shaders tell the pig's wings from every
// other model: a wing's texture u lies below WING_MARK (the picture repeats,
// so the wings read their feathers all the same), and no other model's does.

const float WING_MARK = -4.0;
