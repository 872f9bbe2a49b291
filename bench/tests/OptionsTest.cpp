/*
 * Tests the bench's command-line parser by handing parseOptions a made-up argv and checking either
 * the options it fills in or the text of its error. The cases cover the defaults, both the "--name
 * value" and "--name=value" forms, fractional steps such as "1/240", the help flags, and the
 * rejection of bad, missing and unknown values. Error texts are expected to name the option and to
 * quote the offending argument in single quotes.
 */
#include "Options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace Skyhog::Bench;

namespace {

ParsedOptions parse(std::initializer_list<const char*> arguments)
{
    // The first entry stands where a real argv holds the program name, so the test's arguments
    // start at index 1 as they would from a shell.
    std::vector<const char*> argv{"skyhog-bench"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The vector outlives the call, and the string literals it points at live for the whole run,
    // so the pointers handed over stay valid.
    return parseOptions(static_cast<int>(argv.size()), argv.data());
}

} // namespace

TEST(Options, DefaultsWithoutArguments)
{
    const ParsedOptions parsed = parse({});
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.options.frames, 300);
    EXPECT_EQ(parsed.options.width, 1024);
    EXPECT_EQ(parsed.options.height, 768);
    // With no arguments the parser must fill in the full default set: 300 frames at 1024x768, one
    // sixtieth of a second per step, a soak of zero, an empty data root and help off.
    EXPECT_DOUBLE_EQ(parsed.options.soakMinutes, 0.0);
    EXPECT_DOUBLE_EQ(parsed.options.step, 1.0 / 60.0);
    EXPECT_TRUE(parsed.options.dataRoot.empty());
    EXPECT_FALSE(parsed.options.help);
}

TEST(Options, ReadsEveryOptionWithItsValueAfterIt)
{
    const ParsedOptions parsed =
        parse({"--frames", "120", "--size", "640x480", "--soak", "0.5", "--data-root", "/tmp/x", "--shots", "/tmp/s"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.frames, 120);
    EXPECT_EQ(parsed.options.width, 640);
    EXPECT_EQ(parsed.options.height, 480);
    EXPECT_DOUBLE_EQ(parsed.options.soakMinutes, 0.5);
    EXPECT_EQ(parsed.options.dataRoot, "/tmp/x");
    EXPECT_EQ(parsed.options.shotsDir, "/tmp/s");
}

TEST(Options, ReadsValuesAfterAnEqualsSign)
{
    // Each value is also read after an equals sign; the size separator may be an upper-case X, and
    // the step may be given as a fraction.
    const ParsedOptions parsed = parse({"--frames=7", "--size=800X600", "--soak=2", "--step=1/240"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.frames, 7);
    EXPECT_EQ(parsed.options.width, 800);
    EXPECT_EQ(parsed.options.height, 600);
    EXPECT_DOUBLE_EQ(parsed.options.soakMinutes, 2.0);
    EXPECT_DOUBLE_EQ(parsed.options.step, 1.0 / 240.0);
    // A plain decimal step is accepted as well, so 0.1 lies within the allowed range while 0.5,
    // below, does not.
    EXPECT_DOUBLE_EQ(parse({"--step", "0.1"}).options.step, 0.1);
}

TEST(Options, HelpIsRecognised)
{
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"-h"}).options.help);
}

TEST(Options, BadFramesNameTheArgument)
{
    // The bad values are zero, a negative, a word, trailing junk, an empty value and a number too
    // large; each error must contain "--frames" and the value wrapped in quotes.
    for (const char* bad : {"0", "-3", "abc", "12x", "", "99999999999"}) {
        const ParsedOptions parsed = parse({"--frames", bad});
        EXPECT_NE(parsed.error.find("--frames"), std::string::npos) << bad << ": " << parsed.error;
        EXPECT_NE(parsed.error.find(std::string("'") + bad + "'"), std::string::npos) << parsed.error;
    }
}

TEST(Options, BadSizesNameTheArgument)
{
    // Each of these sizes must be rejected: a missing half, a zero or negative side, letters,
    // three parts, or a side too large.
    for (const char* bad : {"1024", "x768", "1024x", "0x10", "10x-1", "axb", "1024x768x2", "99999x10"}) {
        const ParsedOptions parsed = parse({"--size", bad});
        EXPECT_NE(parsed.error.find("--size"), std::string::npos) << bad << ": " << parsed.error;
    }
}

TEST(Options, BadSoakOrStepNamesTheArgument)
{
    // The soak must be a positive, finite plain number: zero, a negative, a word, a unit suffix,
    // nan and inf all fail.
    for (const char* bad : {"0", "-1", "soon", "1.5min", "nan", "inf"}) {
        const ParsedOptions parsed = parse({"--soak", bad});
        EXPECT_NE(parsed.error.find("--soak"), std::string::npos) << bad << ": " << parsed.error;
    }
    // A step beyond what the game's clock gives a frame, or none at all.
    for (const char* bad : {"0", "0.5", "1/0", "1/", "/60", "-1/60", "1/60/2", "nan"}) {
        // A fraction needs both parts, a nonzero denominator, no sign and only one slash; every
        // failure uses the same "--step needs seconds" wording and quotes the value.
        const ParsedOptions parsed = parse({"--step", bad});
        EXPECT_NE(parsed.error.find(std::string("--step needs seconds")), std::string::npos) << bad;
        EXPECT_NE(parsed.error.find(std::string("'") + bad + "'"), std::string::npos) << parsed.error;
    }
}

TEST(Options, AMissingValueIsAnError)
{
    EXPECT_NE(parse({"--frames"}).error.find("--frames needs a value"), std::string::npos);
    EXPECT_NE(parse({"--data-root"}).error.find("--data-root"), std::string::npos);
    // An equals sign with nothing after it counts as a missing value, just like an option given
    // last with nothing following it.
    EXPECT_NE(parse({"--data-root="}).error.find("--data-root"), std::string::npos);
    EXPECT_NE(parse({"--shots="}).error.find("--shots needs a folder"), std::string::npos);
}

TEST(Options, UnknownArgumentsAreNamed)
{
    EXPECT_NE(parse({"--fast"}).error.find("'--fast'"), std::string::npos);
    // A bare value with no option in front of it is rejected and named.
    EXPECT_NE(parse({"120"}).error.find("'120'"), std::string::npos);
    // An unknown argument is still reported after valid ones and is quoted whole, value included;
    // "--width" is not an option, since the width is only set through --size.
    EXPECT_NE(parse({"--frames", "10", "--width=3"}).error.find("'--width=3'"), std::string::npos);
}
