/*
 * Checks the two decoders that turn a comma-separated device list into a string with one letter
 * per device, and the picture lookups for those letters. The decoders differ in strictness: the
 * AES one drops entries it does not know, while the link one keeps their place with '@'. Both
 * helpers decode into a buffer with guard bytes behind it, so each decoding through them also
 * checks the size limit.
 */
#include "model/audio/ae_devlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::string aes(const char* list, int size = 8)
{
    std::vector<char> out(static_cast<size_t>(size) + 4, '#');
    const int n = ae::dev_to_devc(list, out.data(), size);
    EXPECT_EQ(out[static_cast<size_t>(size)], '#') << "wrote past size";
    // With size 0 not even a terminator may be written, so the buffer can't be read as a string.
    if (size == 0) return out[0] == '#' ? "<untouched>" : "<written>";
    // The returned count leaves out the terminator.
    EXPECT_EQ(static_cast<int>(std::string(out.data()).size()), n);
    return out.data();
}

std::string lk(const char* list, int size = ae::lkDevcCapacity)
{
    std::vector<char> out(static_cast<size_t>(size) + 4, '#');
    const int n = ae::a2b_lkdevc(list, out.data(), size);
    EXPECT_EQ(out[static_cast<size_t>(size)], '#') << "wrote past size";
    if (size == 0) return out[0] == '#' ? "<untouched>" : "<written>";
    EXPECT_EQ(static_cast<int>(std::string(out.data()).size()), n);
    return out.data();
}

TEST(AesDeviceList, Decoding)
{
    struct Case
    {
        const char* list;
        std::string letters;
    };
    const std::string vexoTbKx = std::string(1, static_cast<char>(91)) + "AR";
    // Case, leading blanks and anything from '-' or '_' on are ignored, but a blank does not
    // separate entries. Eight known devices give seven letters, as the terminator takes the eighth
    // byte.
    const Case cases[] = {
        {"vexo,tb16_1, KX8-B", vexoTbKx},
        {"TB16 KX8", ""},
        {"RV16", "N"},
        {"RV231", "V"},
        {"RV32-2", "Y"},
        {",,,", ""},
        {"", ""},
        {", ,TB32", "W"},
        {"-TB16,_KX8", ""},
        {"UNKNOWN,KX16", "P"},
        {"?", ""},
        {"TB16,TB16,TB16,TB16,TB16,TB16,TB16,TB16", "AAAAAAA"},
        {"lkaes50,zen88,DelmarC", "iha"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(aes(c.list), c.letters);
    }
}

TEST(AesDeviceList, SmallBuffersAndNullList)
{
    EXPECT_EQ(aes("TB16,KX8", 0), "<untouched>");
    EXPECT_EQ(aes("TB16,KX8", 1), "");
    EXPECT_EQ(aes("TB16,KX8", 2), "A");
    EXPECT_EQ(aes(nullptr), "");
    // Called directly, because the helper always supplies a buffer.
    EXPECT_EQ(ae::dev_to_devc("TB16", nullptr, 8), 0);
}

TEST(AesDeviceList, Pictures)
{
    struct Case
    {
        char letter;
        int picture;
    };
    for (const Case c : {Case{'A', 9}, Case{'V', 16}, Case{'D', 16}, Case{static_cast<char>(91), 18},
                         Case{'i', 28}, Case{'G', 0}, Case{'@', 0}, Case{'j', 0}, Case{'\0', 0}})
        EXPECT_EQ(ae::aesDevPicture(c.letter), c.picture) << c.letter;
}

TEST(LinkDeviceList, Decoding)
{
    struct Case
    {
        const char* list;
        std::string letters;
    };
    // Here case and blanks count: "lk88" and " LK16-I" are unknown. An empty entry gives '@' at
    // the start or in the middle, but a trailing comma adds nothing.
    const Case cases[] = {
        {"LK88,LK16-I", "IJ"},  {"LK88, LK16-I", "I@"}, {"lk88", "@"}, {"LK88,,VEXO", "I@A"},
        {"LK88,", "I"},         {",LK88", "@I"},        {"", ""},      {"LK-ADAT,UNK", "S@"},
        {"QN24,QN24HUB", "CB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(lk(c.list), c.letters);
    }
    std::string twenty;
    for (int k = 0; k < 20; ++k) twenty += k == 0 ? "VEXO" : ",VEXO";
    // A list that is too long is cut to what fits, not rejected.
    EXPECT_EQ(lk(twenty.c_str()), std::string(15, 'A'));
}

TEST(LinkDeviceList, SmallBuffersAndNullList)
{
    EXPECT_EQ(lk("LK88", 0), "<untouched>");
    EXPECT_EQ(lk("LK88", 1), "");
    EXPECT_EQ(lk("LK88,LK88", 2), "I");
    EXPECT_EQ(lk(nullptr), "");
    // The placeholder for unknown entries has a picture of its own here, whereas aesDevPicture
    // gives 0 for '@'.
    EXPECT_TRUE(ae::hasLkPicture('@'));
    EXPECT_TRUE(ae::hasLkPicture('S'));
    EXPECT_FALSE(ae::hasLkPicture('T'));
}

} // namespace
