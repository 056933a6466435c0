#pragma once

// Three small trees in the shape the state file stores: each with a counter, a text and a
// "$globals" node; the control-engine tree also has "lib" with its read-only "$active" name and
// the "$noautosave" switch. Every value is derived from one counter, so a loaded state can be
// checked for being whole.

#include "core/ncl_par.h"
#include "core/strings.h"
#include "model/control/state_storage.h"

#include <memory>
#include <string>
#include <vector>

namespace statetest
{

class StateTrees
{
public:
    StateTrees()
    {
        ncl::Cnode* roots[3] = {&ae, &ce, &cce};
        for (int t = 0; t < 3; t++)
        {
            counter[t] = keep(new ncl::CparInt(roots[t], "count", nullptr, 0, 0, 2000000000));
            text[t] = keep(
                new ncl::CparStr(keep(new ncl::Cnode(roots[t], "sub", nullptr, 0)), "text", nullptr, 0, 32));
            global[t] = keep(new ncl::CparInt(keep(new ncl::Cnode(roots[t], "$globals", nullptr, 0)), "g",
                                              nullptr, 0, 0, 2000000000));
            hidden[t] = keep(new ncl::CparInt(roots[t], "$hidden", nullptr, 0, 0, 1000));
        }
        noautosave = keep(new ncl::CparBool(ce.find("$globals"), "$noautosave", nullptr, 0));
        active =
            keep(new ncl::CparStr(keep(new ncl::Cnode(&ce, "lib", nullptr, 0)), "$active", nullptr, 0, 64));
        active->readonly(true);
    }

    ce::Cstatestorage::Trees trees() { return {&ae, &ce, &cce}; }

    // Sets every stored value from n; the unstored "$hidden" ones are left alone.
    void set(int n)
    {
        for (int t = 0; t < 3; t++)
        {
            counter[t]->setInt(n);
            text[t]->setString(label(n, t).c_str());
            global[t]->setInt(n + t + 1);
        }
        active->setString(scene(n).c_str(), -1, true);
    }

    // The counter when every stored value matches it, else -1.
    int whole()
    {
        const int n = static_cast<int>(counter[0]->value.load());
        for (int t = 0; t < 3; t++)
        {
            if (static_cast<int>(counter[t]->value.load()) != n) return -1;
            if (label(n, t) != text[t]->getStrRef()->c_str()) return -1;
            if (static_cast<int>(global[t]->value.load()) != n + t + 1) return -1;
        }
        if (scene(n) != active->getStrRef()->c_str()) return -1;
        return n;
    }

    static std::string label(int n, int tree)
    {
        std::string text = "t";
        text += std::to_string(tree);
        text += " n";
        text += std::to_string(n);
        return text;
    }

    static std::string scene(int n)
    {
        std::string text = "scene ";
        text += std::to_string(n);
        return text;
    }

    ncl::Cnode ae{nullptr, "ae", nullptr, 0};
    ncl::Cnode ce{nullptr, "$ctl", nullptr, 0};
    ncl::Cnode cce{nullptr, "$ctl", nullptr, 0};
    ncl::CparInt* counter[3] = {};
    ncl::CparStr* text[3] = {};
    ncl::CparInt* global[3] = {};
    ncl::CparInt* hidden[3] = {};
    ncl::CparBool* noautosave = nullptr;
    ncl::CparStr* active = nullptr;

private:
    template <class T> T* keep(T* node)
    {
        owned.emplace_back(node);
        return node;
    }
    // Released before the three roots, children first.
    struct Reverse
    {
        std::vector<std::unique_ptr<ncl::Cnode>> nodes;
        void emplace_back(ncl::Cnode* n) { nodes.emplace_back(n); }
        ~Reverse()
        {
            while (!nodes.empty()) nodes.pop_back();
        }
    } owned;
};

} // namespace statetest
