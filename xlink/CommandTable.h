#pragma once
// The commands one menu object has put into a host's menu: command id -> the item's
// complete command value. A new entry for an id replaces the old one; entries stay until
// the object is released. Used on the host's thread only.

#include "platform/kernel/BaseTypes.h"

#include <map>
#include <string>

class CommandTable {
public:
    void Put(UINT commandId, std::u16string value) { commands_[commandId] = std::move(value); }
    // The value of the id, or null.
    const std::u16string* Find(UINT commandId) const
    {
        auto it = commands_.find(commandId);
        return it != commands_.end() ? &it->second : nullptr;
    }
    bool Empty() const { return commands_.empty(); }
    size_t Size() const { return commands_.size(); }

private:
    std::map<UINT, std::u16string> commands_;
};
