/*
 * Drives the benchmark run: run() starts the game through Application, flies the route through the
 * game's own FrameLoop, times clear-only floor frames and the hit test, then builds the JSON
 * report. FrameLoop calls back into the FrameHooks overrides here for its clock and for a GPU
 * timer query around each pass. flyFrame is the single measured frame; flyTimed, flySoak and
 * addFlatFloor call it with different FrameRecords, and only frames_ counts frames, takes shots
 * and sets the start-up time. startUp must come first, since app_, loop_ and gpuTimer_ are created
 * there.
 */
#include "Benchmark.h"

#include "FlatShading.h"
#include "Probe.h"
#include "Quiet.h"
#include "Shots.h"
#include "Stats.h"
#include "game/HitTest.h"
#include "game/ParticlePool.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <iostream>
#include <string>

namespace Skyhog::Bench {
namespace {

// Fractional milliseconds, so a 16.7 ms frame stays 16.7 rather than truncating to 16.
double millisecondsBetween(Benchmark::Clock::time_point from, Benchmark::Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

// Only stores the options and builds the standard route; the window and game open when run() calls
// startUp.
Benchmark::Benchmark(const Options& options, Clock::time_point mainStarted)
    : options_(options), mainStarted_(mainStarted), route_(Route::standard())
{
}

Benchmark::~Benchmark()
{
    gpuTimer_.reset(); // its queries go before the context does
    // The loop holds the application's world, camera and renderer, so it goes before the
    // application shuts down.
    loop_.reset();
    if (app_) app_->shutdown();
}

void Benchmark::startUp()
{
    app_ = std::make_unique<App::Application>(WindowSize(options_.width, options_.height));
    app_->openWindow(false);
    glfwSwapInterval(0); // never wait for a display refresh
    app_->startScene();
    // Seeds the camera with the route's starting cursor, the same point Route::cursorAt counts
    // from, so later route positions are measured from it.
    app_->camera().onCursor(Route::CursorStartX, Route::CursorStartY, true);
    // FrameHooks is a private base; binding it through this reference lets the loop take the
    // hooks.
    App::FrameHooks& hooks = *this;
    loop_ =
        std::make_unique<App::FrameLoop>(app_->world(), app_->camera(), app_->renderer(), app_->winPicture(), hooks);
    // One timer query slot per pass in PassNames.
    gpuTimer_ = std::make_unique<GpuTimer>(static_cast<int>(PassNames.size()));
    // A copy of the people at start: worldAtEnd uses the index in this list as a marker number
    // even after people leave the world.
    peopleAtStart_.assign(app_->world().people().begin(), app_->world().people().end());
    rssStartMb_ = Probe::residentMegabytes();
}

JsonObject Benchmark::run()
{
    startUp();
    // A positive soak length selects the soak loop; otherwise flyTimed flies options_.frames
    // frames.
    if (options_.soakMinutes > 0.0) flySoak();
    else flyTimed();

    // The floor gets as many clear-only frames as the route has in a timed run; its median goes
    // into the report.
    for (int n = 0; n < options_.frames; ++n) floorMs_.push_back(clearOnlyFrame());
    const HitTestTiming hitTest = timeHitTest();
    // Memory is read before addFlatFloor builds its flat programs.
    rssEndMb_ = Probe::residentMegabytes();
    JsonObject out = report(median(floorMs_), hitTest);
    // Last, so that the score, the people and the memory above are the route's own.
    if (options_.soakMinutes <= 0.0) addFlatFloor(out);
    return out;
}

double Benchmark::flyFrame(long frame, bool holdStream, FrameRecord& record)
{
    const Clock::time_point started = Clock::now();
    const double cpuStarted = Probe::threadCpuSeconds();
    frameStarted_ = started;
    // Frame n covers game time n*step to (n+1)*step, and now() reports the end: frame 59 at a step
    // of 1/60 s runs from 0.9833 to 1.0 s.
    const double start = static_cast<double>(frame) * options_.step;
    now_ = static_cast<double>(frame + 1) * options_.step;
    const RouteStep step = route_.at(start, options_.step, holdStream);

    // The step callback is the frame's input: the camera gets the route's cursor only when it
    // moved, and the route's keys are returned as the held keys.
    loop_->step([&] {
        if (step.cursorMoved) app_->camera().onCursor(step.cursorX, step.cursorY, false);
        return step.keys;
    });
    // Sampled before render; when false the frame is counted in winFrames below and no pass times
    // are collected.
    const bool passes = app_->renderer().running();
    loop_->render(now_);
    // CPU time stops once the commands are issued, before glFinish waits for the GPU.
    const double cpuIssued = Probe::threadCpuSeconds();

    // Waiting for the GPU makes the wall time include its work, not just the submission of
    // commands.
    glFinish();
    const Clock::time_point finished = Clock::now();
    if (&record == &frames_) saveShot(frame);
    const Clock::time_point swapStarted = Clock::now(); // a shot's read-back is left out of the frame
    glfwSwapBuffers(app_->window());
    const Clock::time_point swapped = Clock::now();

    // Start-up ends at the first swap of the route's own record.
    if (&record == &frames_ && framesFlown_ == 0) {
        startupFromMainMs_ = millisecondsBetween(mainStarted_, swapped);
        // The process-start figure is used unless it falls more than 20 ms below the one from
        // main: from main 400 ms and since process start 395 ms gives 395, since 395 >= 380.
        const double sinceProcessStart = Probe::secondsSinceProcessStart() * 1000.0;
        // The kernel's start time counts in ticks; take it when it is plausible.
        startupMs_ = sinceProcessStart >= startupFromMainMs_ - 20.0 ? sinceProcessStart : startupFromMainMs_;
    }
    if (&record == &frames_) ++framesFlown_;

    // Render-to-finish plus the swap alone; the shot between finished and swapStarted is not
    // counted.
    const double wallMs = millisecondsBetween(started, finished) + millisecondsBetween(swapStarted, swapped);
    record.wallMs.push_back(wallMs);
    record.cpuMs.push_back((cpuIssued - cpuStarted) * 1000.0);
    record.swapMs.push_back(millisecondsBetween(swapStarted, swapped));
    if (passes) {
        // collect gives one time per pass in PassNames order; gpuMs is their sum.
        const std::vector<double> passMs = gpuTimer_->collect();
        double total = 0.0;
        for (std::size_t i = 0; i < passMs.size(); ++i) {
            record.passMs[i].push_back(passMs[i]);
            total += passMs[i];
        }
        record.gpuMs.push_back(total);
    } else {
        ++record.winFrames;
    }
    return wallMs;
}

void Benchmark::saveShot(long frame)
{
    if (options_.shotsDir.empty()) return;
    // Only frames listed in ShotFrames are saved; a failed save is reported and the run goes on.
    if (std::find(ShotFrames.begin(), ShotFrames.end(), frame) == ShotFrames.end()) return;
    const std::string error = saveBackBuffer(shotPath(options_.shotsDir, frame), options_.width, options_.height);
    if (!error.empty()) std::cerr << "skyhog-bench: " << error << '\n';
}

void Benchmark::addFlatFloor(JsonObject& out)
{
    // The route again from the start of a lap, so the flat frames show the
    // same views as the measured ones. The frames before it also let the
    // driver compile the flat programs.
    const long lap = route_.lapFrames(options_.step);
    // Rounds frames plus warm-up up to whole laps: 300 frames with a lap of 600 gives 600; with a
    // lap of 100, (300 + 5 + 99) / 100 * 100 = 400.
    const long first = (options_.frames + WarmUpFrames + lap - 1) / lap * lap;
    // The frames from the route's end to that lap start are flown unmeasured; 300 of them with a
    // lap of 600, well under the limit.
    if (first - options_.frames > MaxApproachFrames) {
        std::cerr << "skyhog-bench: at a step of " << options_.step << " s the route's next lap starts "
                  << first - options_.frames << " frames on; no flat floor\n";
        return;
    }
    FrameRecord flat;
    {
        // flatShading exists only in this block, which holds every frame flown with it.
        FlatShading flatShading(app_->shaders());
        if (!flatShading.error().empty()) {
            std::cerr << "skyhog-bench: " << flatShading.error() << "; no flat floor\n";
            return;
        }
        // The approach goes into a throw-away record and only flat is reported; since neither is
        // frames_, framesFlown_, the shots and the start-up time stay as the route left them.
        FrameRecord approach;
        for (long frame = options_.frames; frame < first; ++frame) flyFrame(frame, false, approach);
        for (long frame = first; frame < first + options_.frames; ++frame) flyFrame(frame, false, flat);
    }
    JsonObject passes;
    for (std::size_t i = 0; i < PassNames.size(); ++i) passes.add(std::string(PassNames[i]), median(flat.passMs[i]));
    const double flatMedian = median(flat.wallMs);
    // A zero flat median gives a ratio of 0 instead of a division by zero.
    out.add("flat_floor_ms", flatMedian)
        .add("flat_ratio", flatMedian > 0.0 ? median(frames_.wallMs) / flatMedian : 0.0)
        .add("flat_gpu_pass_ms", passes);
}

// Ignores the frame start the loop passes; wall time is measured from frameStarted_, set at the
// top of flyFrame.
double Benchmark::secondsSince(double /*frameStart*/)
{
    return millisecondsBetween(frameStarted_, Clock::now()) / 1000.0;
}

void Benchmark::beforePass(std::size_t index)
{
    gpuTimer_->begin(static_cast<int>(index));
}

// The index is ignored, so begin and end must pair around one pass at a time.
void Benchmark::afterPass(std::size_t /*index*/)
{
    gpuTimer_->end();
}

// The five targets are the world's reflection and refraction framebuffers, the renderer's map and
// shadow framebuffers and 0, the window's default framebuffer.
double Benchmark::clearOnlyFrame()
{
    const Clock::time_point started = Clock::now();
    const GLuint targets[] = {app_->world().getReflectionFramebuffer(), app_->world().getRefractionFramebuffer(),
                              app_->renderer().getMapFramebuffer(), app_->renderer().getShadowFramebuffer(), 0};
    for (const GLuint target : targets) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        App::FrameLoop::clearWithSky();
    }
    // As in flyFrame, glFinish puts the GPU's clearing inside the measured time.
    glFinish();
    glfwSwapBuffers(app_->window());
    return millisecondsBetween(started, Clock::now());
}

void Benchmark::flyTimed()
{
    for (long frame = 0; frame < options_.frames; ++frame) {
        // The first WarmUpFrames frames bypass steadyFrame so a profiler collecting only
        // steadyFrame skips shader compilation; both record into frames_.
        if (frame < WarmUpFrames) flyFrame(frame, false, frames_);
        else steadyFrame(frame, false);
    }
}

double Benchmark::steadyFrame(long frame, bool holdStream)
{
    return flyFrame(frame, holdStream, frames_);
}

void Benchmark::flySoak()
{
    // The first lap is the warm-up: it shows the driver every view and state
    // of the route once, and the driver's shader variants and caches grow as
    // those first appear. After it, one sample per whole lap (the lap's median
    // frame time, resident memory at its end), so that what happens to be in
    // view does not read as a trend. A lap cut short by the end is dropped.
    const double seconds = options_.soakMinutes * 60.0;
    const long lap = route_.lapFrames(options_.step);
    // Holds the full soak length until the warm-up lap ends, so a soak shorter than one lap
    // reports its whole length as warm-up.
    soak_.warmupSeconds = seconds;
    const Clock::time_point started = Clock::now();
    std::vector<double> lapMs;
    lapMs.reserve(static_cast<std::size_t>(lap));
    // Ends only on the time check below, so at least one frame is always flown.
    for (long frame = 0;; ++frame) {
        const double frameMs = frame < WarmUpFrames ? flyFrame(frame, true, frames_) : steadyFrame(frame, true);
        const double elapsed = millisecondsBetween(started, Clock::now()) / 1000.0;
        // Frames of the first lap are warm-up and kept out of lapMs.
        if (frame >= lap) lapMs.push_back(frameMs);
        // With a lap of 600, frame 599 ends the warm-up lap and frame 1199 closes the first sample
        // from frames 600 to 1199.
        if ((frame + 1) % lap == 0) {
            if (frame + 1 == lap) {
                soak_.warmupSeconds = elapsed;
            } else {
                soak_.minutes.push_back(elapsed / 60.0);
                soak_.rssMb.push_back(Probe::residentMegabytes());
                soak_.frameMs.push_back(median(lapMs));
                lapMs.clear();
            }
        }
        // Whatever partial lap is left in lapMs at this point is dropped.
        if (elapsed >= seconds) break;
    }
    if (soak_.minutes.size() < 2) {
        std::cerr << "skyhog-bench: the soak sampled " << soak_.minutes.size()
                  << " whole lap(s) after the warm-up lap; trends need at least 2, so the slopes read 0"
                  << " (give it more minutes)\n";
    }
}

double Benchmark::microsecondsPerHitTest(const Game::Box& pig, std::span<const Game::Box> people,
                                         std::span<const glm::vec3> positions)
{
    NullStream log;
    constexpr int Batch = 1000;
    long calls = 0;
    std::size_t hits = 0;
    const Clock::time_point started = Clock::now();
    double elapsedMs = 0.0;
    // The clock is read once per batch of 1000 calls until at least 200 ms pass: 400,000 calls in
    // 201 ms gives 201 * 1000 / 400000 = 0.5025 microseconds.
    do {
        for (int n = 0; n < Batch; ++n) hits += Game::findHit(pig, people, positions, log).has_value() ? 1 : 0;
        calls += Batch;
        elapsedMs = millisecondsBetween(started, Clock::now());
    } while (elapsedMs < 200.0);
    hitSink_ = hits; // keeps the calls' results observable
    return elapsedMs * 1000.0 / static_cast<double>(calls);
}

Benchmark::HitTestTiming Benchmark::timeHitTest()
{
    Scene::World& world = app_->world();
    HitTestTiming timing;
    const Game::Box pig = Game::boxFromCorners(world.pig().worldMin(), world.pig().worldMax());
    std::vector<Game::Box> people;
    for (Scene::Model* person : world.people())
        people.push_back(Game::boxFromCorners(person->worldMin(), person->worldMax()));
    const std::vector<glm::vec3>& recorded = app_->particles().recordedPositions();
    timing.people = static_cast<int>(people.size());
    timing.positions = static_cast<int>(recorded.size());
    timing.current = microsecondsPerHitTest(pig, people, recorded);

    // The most work one call can do: every person at the pig's depth and a full
    // pool of positions inside each box in x and z but above it, so nothing is hit.
    Game::Box everywhere = pig;
    // Stretching the pig's box to plus and minus 1e9 in z puts it at every person's depth.
    everywhere.min.z = -1e9f;
    everywhere.max.z = 1e9f;
    std::vector<glm::vec3> above;
    // With no people, above stays empty and the worst case times calls with no positions.
    if (!people.empty()) {
        const glm::vec3 centre = (people.front().min + people.front().max) * 0.5f;
        // MaxParticles copies at the first person's centre in x and z but at a height of 1e6,
        // above the boxes.
        above.assign(Game::ParticlePool::MaxParticles, glm::vec3(centre.x, 1e6f, centre.z));
    }
    timing.worst = microsecondsPerHitTest(everywhere, people, above);
    return timing;
}

JsonObject Benchmark::worldAtEnd()
{
    JsonObject people;
    for (std::size_t n = 0; n < peopleAtStart_.size(); ++n) {
        const auto& standing = app_->world().people();
        // Removed people are skipped; keys stay the marker numbers from the start list, so they
        // can have gaps.
        if (std::find(standing.begin(), standing.end(), peopleAtStart_[n]) == standing.end()) continue;
        // Column 3 of the model matrix holds the translation; its x is the person's world x.
        people.add(std::to_string(n + 1), static_cast<double>(peopleAtStart_[n]->modelMatrix()[3].x), 4);
    }
    JsonObject world;
    world.add("people", people).add("wing_degrees", static_cast<double>(app_->renderer().wingDegrees()), 4);
    return world;
}

JsonObject Benchmark::report(double floorMs, const HitTestTiming& hitTest)
{
    const App::StartupTimes& times = app_->startupTimes();
    JsonObject parts;
    parts.add("window", times.window * 1000.0)
        .add("shaders", times.shaders * 1000.0)
        .add("pictures", times.pictures * 1000.0)
        .add("sound", times.sound * 1000.0)
        .add("world", times.world * 1000.0)
        .add("camera", times.camera * 1000.0)
        .add("renderer", times.renderer * 1000.0);
    JsonObject passes;
    // Each pass's median over the route's frames, keyed by its name in draw order.
    for (std::size_t i = 0; i < PassNames.size(); ++i) passes.add(std::string(PassNames[i]), median(frames_.passMs[i]));

    const double frameMedian = median(frames_.wallMs);
    JsonObject out;
    out.add("mode", std::string(options_.soakMinutes > 0.0 ? "soak" : "timed"))
        .add("frames", static_cast<long long>(framesFlown_))
        .add("width", options_.width)
        .add("height", options_.height)
        .add("startup_ms", startupMs_)
        .add("startup_from_main_ms", startupFromMainMs_)
        .add("startup_parts_ms", parts)
        .add("frame_ms_median", frameMedian)
        .add("frame_ms_p95", percentile(frames_.wallMs, 95.0))
        .add("cpu_ms_per_frame", median(frames_.cpuMs))
        .add("swap_ms_median", median(frames_.swapMs))
        .add("gpu_pass_ms", passes)
        .add("gpu_frame_ms_median", median(frames_.gpuMs))
        .add("floor_ms", floorMs)
        .add("floor_frames", static_cast<long long>(floorMs_.size()))
        .add("ratio", floorMs > 0.0 ? frameMedian / floorMs : 0.0)
        .add("rss_start_mb", rssStartMb_)
        .add("rss_end_mb", rssEndMb_)
        .add("recorded_positions", static_cast<long long>(app_->particles().recordedPositions().size()))
        .add("hit_test_us_per_call", hitTest.current, 4)
        .add("hit_test_people", hitTest.people)
        .add("hit_test_positions", hitTest.positions)
        .add("hit_test_worst_us_per_call", hitTest.worst, 4)
        .add("score", app_->renderer().score())
        .add("people_left", static_cast<long long>(app_->world().people().size()))
        .add("win_frames", static_cast<long long>(frames_.winFrames))
        .add("route_lap_frames", static_cast<long long>(route_.lapFrames(options_.step)))
        .add("step_s", options_.step, 6)
        .add("world_at_end", worldAtEnd());
    // The soak keys appear only in soak mode; with fewer than two lap samples the slopes read 0,
    // as flySoak warns.
    if (options_.soakMinutes > 0.0) {
        out.add("soak_minutes", options_.soakMinutes)
            .add("soak_warmup_s", soak_.warmupSeconds)
            .add("soak_samples", static_cast<long long>(soak_.minutes.size()))
            .add("rss_slope_mb_per_min", leastSquaresSlope(soak_.minutes, soak_.rssMb), 4)
            .add("frame_slope_ms_per_min", leastSquaresSlope(soak_.minutes, soak_.frameMs), 4)
            .add("soak_lap_minutes", soak_.minutes, 2)
            .add("soak_lap_rss_mb", soak_.rssMb)
            .add("soak_lap_frame_ms", soak_.frameMs);
    }
    return out;
}

} // namespace Skyhog::Bench
