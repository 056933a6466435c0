/*
 * Walks through the command-line arguments and checks the values that can be refused, without
 * storing or applying any option. Each argument is first made into valid text, then matched
 * against the known options, which decide whether one or two places are consumed. The result is 0
 * after the help text or a refused value, and 1 when the whole line was passed.
 */
#include "app/VEXOEditApplication.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace
{
// Printed as it stands; what is accepted is decided by the lists in performCommandLine, so a new
// option needs both.
const char* const helpLines[] = {
    "",
    "Options: ",
    " -n, --name      <mixername>  connect to mixer with given name",
    " -i, --ipaddress <x.x.x.x>    connect to mixer with given ip address",
    " -x, --sync_mixer2pc          connect and synchronize from mixer to pc",
    " -p, --sync_pc2mixer          connect and synchronize from pc to mixer",
    "",
    " -c, --console   <sceneindex> connect and load console  scene with index 0...99",
    " -s, --scene     <sceneindex> connect and load edit(pc) scene with index 0...99",
    " -f, --file      <scenefile>  connect and load external scene file ",
    "",
    " -d, --default                start app with default size",
    " -l, --full                   start app on full screen",
    "",
    " -t, --standard               set standard size",
    " -m, --medium                 set medium size",
    " -g, --high                   set high size",
    " -u, --ultra                  set ultra size",
    " -z, --size      <factor>     set size to factor between 0.5 and 3.0",
    " -h, --help                   print help and exit",
    "",
};

bool isOneOf(const juce::String& arg, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (arg == name) return true;
    return false;
}

// The leading number of an argument, as the framework's conversions read it but without their
// overflow on long digit runs: out-of-range values come out large, and so are refused like any other.
long leadingInteger(const juce::String& arg)
{
    return std::strtol(arg.toRawUTF8(), nullptr, 10);
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first. Text without
// a number leaves 0, and "nan" is turned into 0 because a NaN would pass both limit tests of
// --size.
double leadingDecimal(const juce::String& arg)
{
    const std::string text = arg.trimStart().toStdString();
    const char* begin = text.c_str();
    if (*begin == '+') ++begin;
    double value = 0;
    // Decimal forms only, as the framework reads them: no hexadecimal.
    std::from_chars(begin, text.c_str() + text.size(), value, std::chars_format::general);
    return std::isnan(value) ? 0 : value;
}

// The framework takes each argument as UTF-8 without a check, and reads past the end of one that is
// not; such an argument is taken byte for byte instead.
juce::String checkedArgument(const juce::String& arg)
{
    const char* raw = arg.toRawUTF8();
    const int bytes = static_cast<int>(std::strlen(raw));
    if (juce::CharPointer_UTF8::isValidString(raw, bytes)) return arg;
    // Each byte becomes the character with its value, 0xE9 for example U+00E9; the unsigned cast
    // keeps bytes above 127 from turning negative.
    juce::String bytewise;
    for (int i = 0; i < bytes; ++i)
        bytewise +=
            juce::String::charToString(static_cast<juce::juce_wchar>(static_cast<unsigned char>(raw[i])));
    return bytewise;
}

void say(const juce::String& text, const juce::String& arg)
{
    std::cout << text << arg << '\n' << std::flush;
}
} // namespace

int VEXOEditApplication::performCommandLine(const juce::StringArray& given)
{
    juce::StringArray args;
    for (const juce::String& arg : given) args.add(checkedArgument(arg));
    for (int i = 0; i < args.size();)
    {
        const juce::String& arg = args[i];
        // StringArray's operator[] gives an empty string past the end.
        const juce::String next = args[i + 1];
        if (isOneOf(arg, {"-s", "--scene", "-c", "--console"}))
        {
            // Text without a number also reads as 0, so a zero counts only when written exactly
            // "0". "12" passes, while "100", "abc" and a missing value are refused.
            const long value = leadingInteger(next);
            if (next != "0" && (value < 1 || value > 99))
            {
                say("Invalide scene number: ", next);
                return 0;
            }
            i += 2;
        }
        else if (isOneOf(arg, {"-f", "--file", "-i", "--ipaddress", "-n", "--name"}))
        {
            // The value is skipped unchecked; if it is missing, i passes the size and the loop
            // ends.
            i += 2;
        }
        else if (isOneOf(arg, {"-x", "--sync_mixer2pc", "-p", "--sync_pc2mixer", "-e", "--minimized", "-d",
                               "--default", "-l", "--full", "-t", "--standard", "-m", "--medium", "-g",
                               "--high", "-u", "--ultra"}))
        {
            i += 1;
        }
        else if (isOneOf(arg, {"-z", "--size"}))
        {
            // A missing or unreadable factor comes back as 0 and so falls below the lower limit.
            const double factor = leadingDecimal(next);
            if (factor < 0.5f || factor > 3.0f)
            {
                say("Invalide size parameter: ", next);
                return 0;
            }
            i += 2;
        }
        else if (isOneOf(arg, {"--help", "-h", "-?"}))
        {
            for (const char* line : helpLines) std::cout << line << '\n';
            std::cout << std::flush;
            return 0;
        }
        else
        {
            // Moves on by one place only, so a value after an unknown option is examined as an
            // argument of its own.
            say("Skipping unknown argument: ", arg);
            i += 1;
        }
    }
    return 1;
}
