/*
 * Feeds argument lists to the application's command-line walk and compares the returned number and
 * everything printed with expected values. A helper swaps the buffer of std::cout for the length
 * of one call, and a table drives it case by case; a last test passes an argument whose bytes are
 * not UTF-8.
 */
#include "app/VEXOEditApplication.h"

#include "help_text.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace
{
// Runs the walk with standard output captured.
std::pair<int, std::string> walk(const juce::StringArray& args)
{
    std::ostringstream out;
    auto* old = std::cout.rdbuf(out.rdbuf());
    const int result = VEXOEditApplication::performCommandLine(args);
    // Put back before out goes away, since std::cout would otherwise keep a pointer to a destroyed
    // buffer.
    std::cout.rdbuf(old);
    return {result, out.str()};
}

struct Case
{
    std::vector<const char*> args;
    int result;
    std::string output;
};
} // namespace

TEST(CommandLine, AcceptsAndRefusesArguments)
{
    const std::string help = helpText;
    // The rows mark the edges: scene 99 passes and 100 does not, sizes 0.5 and 3 pass while 0.49
    // and 3.01 fail. A refused console shares the scene's message, and a missing value prints as
    // an empty one. Unknown arguments are skipped with a line and the walk goes on: "extra" still
    // lets "-s 5" through with 1.
    const Case cases[] = {
        {{}, 1, ""},
        {{"-s", "0"}, 1, ""},
        {{"--scene", "99"}, 1, ""},
        {{"-c", "1"}, 1, ""},
        {{"--console", "7x"}, 1, ""},
        {{"-s", "100"}, 0, "Invalide scene number: 100\n"},
        {{"-s", "-1"}, 0, "Invalide scene number: -1\n"},
        {{"-s", "00"}, 0, "Invalide scene number: 00\n"},
        {{"-c", "abc"}, 0, "Invalide scene number: abc\n"},
        {{"-s"}, 0, "Invalide scene number: \n"},
        {{"-z", "0.5"}, 1, ""},
        {{"--size", "3"}, 1, ""},
        {{"-z", "0.49"}, 0, "Invalide size parameter: 0.49\n"},
        {{"-z", "3.01"}, 0, "Invalide size parameter: 3.01\n"},
        {{"-z", "big"}, 0, "Invalide size parameter: big\n"},
        {{"-z"}, 0, "Invalide size parameter: \n"},
        // Numbers too long for the framework's conversions are refused, not overflowed.
        {{"-z", "8e666666666666"}, 0, "Invalide size parameter: 8e666666666666\n"},
        {{"-z", " +15e-1"}, 1, ""},
        {{"-z", "nan"}, 0, "Invalide size parameter: nan\n"},
        {{"-z", "0x1p0"}, 0, "Invalide size parameter: 0x1p0\n"},
        {{"-s", "99999999999999999999"}, 0, "Invalide scene number: 99999999999999999999\n"},
        {{"-c", "4294967297"}, 0, "Invalide scene number: 4294967297\n"},
        {{"-f", "-h"}, 1, ""},
        {{"-i", "10.0.0.1", "--name", "FOH"}, 1, ""},
        {{"-n"}, 1, ""},
        {{"-x", "-p", "-e", "--minimized", "-d", "-l", "-t", "-m", "-g", "-u", "--ultra"}, 1, ""},
        {{"--help"}, 0, help},
        {{"-h"}, 0, help},
        {{"-?", "-s", "100"}, 0, help},
        {{"-x", "--bogus", "-h"}, 0, "Skipping unknown argument: --bogus\n" + help},
        {{"extra", "-s", "5"}, 1, "Skipping unknown argument: extra\n"},
        {{"-s", "5", "-z", "9"}, 0, "Invalide size parameter: 9\n"},
    };
    for (const Case& c : cases)
    {
        juce::StringArray args;
        for (const char* a : c.args) args.add(a);
        SCOPED_TRACE(args.joinIntoString(" ").toStdString());
        const auto [result, output] = walk(args);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(output, c.output);
    }
}

// The framework hands arguments over as UTF-8 unchecked: one that is not UTF-8 (a character's first
// byte followed by no continuation, as found by fuzzing) is read byte for byte, never past its end.
TEST(CommandLine, ArgumentsThatAreNotUtf8AreReadByteForByte)
{
    const char notUtf8[] = {'\xED', '\x1C', 0};
    juce::StringArray args;
    args.add(juce::String(juce::CharPointer_UTF8("-z")));
    args.add(juce::String::fromUTF8(notUtf8, 2));
    const auto [result, output] = walk(args);
    EXPECT_EQ(result, 0);
    // The check stops at the fixed start of the message, leaving open how the two bytes themselves
    // are printed.
    EXPECT_EQ(output.rfind("Invalide size parameter: ", 0), 0u) << output;
}
