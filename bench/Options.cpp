/*
 * Parses the benchmark's command line into Options. parseOptions walks argv, accepts --help or -h
 * anywhere, splits "--name=value" or takes the next argument as the value, and hands each known
 * option to applyOption, which checks its range and stores it. The first error stops parsing and
 * is returned with the options read so far; later arguments are not looked at, and a help flag
 * does not stop parsing.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace Skyhog::Bench {
namespace {

constexpr int MaxFrames = 100'000'000;
constexpr int MaxSide = 16384;
// One week, in minutes.
constexpr double MaxSoakMinutes = 7 * 24 * 60.0;
// The game's clock moves on by a quarter second a frame at most.
constexpr double MinStep = 0.0001, MaxStep = 0.25;

// A whole number that uses every character of text.
bool parseInt(std::string_view text, int& value)
{
    // from_chars takes no leading spaces or '+', and the end check rejects trailing text such as
    // "300x".
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// A finite decimal number that uses every character of text.
bool parseDouble(const std::string& text, double& value)
{
    // strtod still skips leading spaces; the end check rejects trailing text, and isfinite rejects
    // parsed infinities and NaN.
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// Seconds as a decimal number (0.1) or a fraction of two (1/60).
bool parseSeconds(const std::string& text, double& value)
{
    const auto slash = text.find('/');
    // "1/60" splits into 1 and 60, giving 0.016667; both sides must parse, so "1/" and "/60" fail,
    // and a zero divisor is refused.
    if (slash == std::string::npos) return parseDouble(text, value);
    double over = 0.0, under = 0.0;
    if (!parseDouble(text.substr(0, slash), over) || !parseDouble(text.substr(slash + 1), under) || under == 0.0)
        return false;
    value = over / under;
    // The division can still overflow, as in 1e300/1e-300, which isfinite catches.
    return std::isfinite(value);
}

} // namespace

std::string usage()
{
    return "usage: skyhog-bench [--frames N] [--size WxH] [--soak MINUTES] [--step SECONDS] [--data-root DIR]\n"
           "                    [--shots DIR]\n"
           "  --frames N        frames of the scripted flight (default 300)\n"
           "  --size WxH        window size in pixels (default 1024x768)\n"
           "  --soak MINUTES    fly the route in a loop for this long (fractions allowed);\n"
           "                    the first lap warms up, each later whole lap is a sample\n"
           "  --step SECONDS    the game time of one frame (default 1/60; a number or a\n"
           "                    fraction, up to 0.25); the route is the same at any step\n"
           "  --data-root DIR   folder whose Skyhog/ subfolder holds the game data\n"
           "                    (default: the build tree this program was built in)\n"
           "  --shots DIR       save the frames of a few fixed route steps there as PNG\n";
}

namespace {

// Reads one option's value into options; returns why it cannot, or "".
std::string applyOption(std::string_view name, const std::string& value, Options& options)
{
    if (name == "--frames") {
        int frames = 0;
        if (!parseInt(value, frames) || frames < 1 || frames > MaxFrames)
            return "--frames needs a whole number from 1 to " + std::to_string(MaxFrames) + ", got " + quoted(value);
        options.frames = frames;
    } else if (name == "--size") {
        // Either 'x' or 'X' separates the sides: "1024x768" gives 1024 and 768, while "1024x"
        // fails because the empty height does not parse.
        const auto x = value.find_first_of("xX");
        int width = 0, height = 0;
        if (x == std::string::npos || !parseInt(std::string_view(value).substr(0, x), width) ||
            !parseInt(std::string_view(value).substr(x + 1), height) || width < 1 || height < 1 || width > MaxSide ||
            height > MaxSide) {
            return "--size needs WIDTHxHEIGHT with each side from 1 to " + std::to_string(MaxSide) +
                " (e.g. 1024x768), got " + quoted(value);
        }
        options.width = width;
        options.height = height;
    } else if (name == "--soak") {
        double minutes = 0.0;
        // Zero is refused because 0 minutes is how Options marks a timed run.
        if (!parseDouble(value, minutes) || minutes <= 0.0 || minutes > MaxSoakMinutes)
            return "--soak needs a number of minutes above 0 (e.g. 0.5), got " + quoted(value);
        options.soakMinutes = minutes;
    } else if (name == "--step") {
        double seconds = 0.0;
        if (!parseSeconds(value, seconds) || seconds < MinStep || seconds > MaxStep)
            return "--step needs seconds from 0.0001 to 0.25, as a number or a fraction (e.g. 1/240), got " +
                quoted(value);
        options.step = seconds;
    } else {
        // Only --data-root and --shots reach here, since parseOptions filters names first; both
        // refuse an empty folder.
        if (value.empty()) return std::string(name) + " needs a folder, got ''";
        (name == "--shots" ? options.shotsDir : options.dataRoot) = value;
    }
    return "";
}

} // namespace

ParsedOptions parseOptions(int argc, const char* const* argv)
{
    ParsedOptions parsed;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            parsed.options.help = true;
            continue;
        }
        std::string_view name = argument;
        std::string value;
        bool hasValue = false;
        // '=' splits only arguments starting with "--": "--size=800x600" gives the name --size and
        // the value 800x600, while "-x=1" stays whole and is unknown.
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = std::string(argument.substr(equals + 1));
            hasValue = true;
        }
        if (name != "--frames" && name != "--size" && name != "--soak" && name != "--step" && name != "--data-root" &&
            name != "--shots") {
            parsed.error = "unknown argument " + quoted(argument);
            return parsed;
        }
        // Without '=', the next argument is the value whatever it looks like: "--frames --size"
        // takes "--size" as the frame count, which then fails to parse.
        if (!hasValue) {
            if (i + 1 >= argc) {
                parsed.error = std::string(name) + " needs a value";
                return parsed;
            }
            // Advancing i here keeps the value from being read again as an option.
            value = argv[++i];
        }
        parsed.error = applyOption(name, value, parsed.options);
        if (!parsed.error.empty()) return parsed;
    }
    return parsed;
}

} // namespace Skyhog::Bench
