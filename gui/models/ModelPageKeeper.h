#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstddef>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The model pages of a container, built when first shown. Besides the page on show it keeps the
// few pages shown most recently, so a return to them is quick, and releases the others: every page
// holds its pictures and widgets, several megabytes each.
template <class Page, int NumCodes> class ModelPageKeeper
{
public:
    // Hidden pages kept built besides the one on show.
    static constexpr int keptHidden = 1;

    // The page of `code`, built by `make` if it is not built, as the only page left visible (it
    // is shown by the caller, once bound); it becomes the most recent one and pages beyond the
    // kept ones are released. Null for a code outside the table or without a page (`make` null),
    // which hides every page and releases none.
    template <class Make> Page* show(int code, Make make, juce::Component& parent)
    {
        Page* shown = code >= 0 && code < NumCodes && make != nullptr ? build(code, make, parent) : nullptr;
        forEach(
            [shown](int, Page& p)
            {
                if (&p != shown) p.setVisible(false);
            });
        return shown;
    }

    // The page of `code` if it is built, else null.
    Page* get(int code) const
    {
        return code >= 0 && code < NumCodes ? pages[static_cast<size_t>(code)].get() : nullptr;
    }

    template <class Fn> void forEach(Fn fn) const
    {
        for (int c = 0; c < NumCodes; ++c)
            if (Page* p = pages[static_cast<size_t>(c)].get()) fn(c, *p);
    }

private:
    template <class Make> Page* build(int code, Make make, juce::Component& parent)
    {
        auto& p = pages[static_cast<size_t>(code)];
        if (p == nullptr)
        {
            p = make();
            parent.addChildComponent(*p);
        }
        touch(code);
        bool released = false;
        for (int c = 0; c < NumCodes; ++c)
            if (pages[static_cast<size_t>(c)] != nullptr && rankOf(c) > keptHidden)
            {
                pages[static_cast<size_t>(c)].reset();
                released = true;
            }
        if (released) giveBackSoon();
        return p.get();
    }

    // A second after pages were released, once the page on show has been built and painted: the
    // pictures only released pages used leave the image cache then rather than seconds later, and
    // the heap hands its free pages back to the system.
    static void giveBackSoon()
    {
        static bool pending = false;
        if (pending) return;
        pending = true;
        juce::Timer::callAfterDelay(1000,
                                    []
                                    {
                                        pending = false;
                                        juce::ImageCache::releaseUnusedImages();
#if defined(__GLIBC__)
                                        malloc_trim(0);
#endif
                                    });
    }

    // Moves `code` to the front of the order of use.
    void touch(int code)
    {
        int at = NumCodes - 1;
        for (int i = 0; i < NumCodes; ++i)
            if (order[static_cast<size_t>(i)] == code) at = i;
        for (int i = at; i > 0; --i) order[static_cast<size_t>(i)] = order[static_cast<size_t>(i - 1)];
        order[0] = code;
    }
    // 0 for the page shown last, 1 for the one before it, ...; NumCodes for one never shown.
    int rankOf(int code) const
    {
        for (int i = 0; i < NumCodes; ++i)
            if (order[static_cast<size_t>(i)] == code) return i;
        return NumCodes;
    }

    std::array<std::unique_ptr<Page>, NumCodes> pages;
    std::array<int, NumCodes> order = []
    {
        std::array<int, NumCodes> o{};
        o.fill(-1);
        return o;
    }();
};
