#pragma once

// Keyed settings in a flat text block: ":KZT", four hexadecimal digits, '~', then items separated
// by '~', each a key or key=value.
//
// The four digits are a check value over the items (see checkValue). A new area finds no key until
// open() has checked its text; the fresh text ":KZTFEED~" is a valid, empty area.
class CconfigArea
{
public:
    static constexpr int maxText = 0x100000; // the NUL lies below this index
    static constexpr int freshSize = 10;     // ":KZTFEED~" and its NUL

    explicit CconfigArea(const char* text);
    CconfigArea(char* buffer, int capacity);

    bool assign_space(char* buffer, int capacity);
    static void initialize(char* buffer);
    // True for a complete area text whose NUL lies within maxlen bytes and whose digits match.
    static bool validate(const char* text, int maxlen);
    // CRC-16 (polynomial 0x1021) started from 0xFEED over the n bytes behind the first '~'.
    static unsigned checkValue(const char* items, int n);
    // Makes the area searchable when its text validates within its capacity; else it stays empty.
    bool open();

    const char* locate(const char* key) const;
    bool get_flag(const char* key) const;
    bool get_item(const char* key, char* out, int size) const;
    bool get_dec(const char* key, int* out, int skip, int count) const;
    bool get_hex(const char* key, unsigned* out, int skip, int count) const;
    bool get_string(const char* key, char* out, int size, int index) const;

    // Look-ups through a pointer that may be null: a null area holds no key.
    static const CconfigArea& orEmpty(const CconfigArea* area);

private:
    static void writeFresh(char* buffer, int capacity);
    const char* valueEnd() const { return text + used; }

    const char* text = nullptr;
    int used = 0;
    int capacity = 0;
    bool readOnly = false;
};

// The system's configuration area; never assigned, so every key reads as absent.
extern CconfigArea* consoleConfig;
