#include "platform/registry/RegCall.h"

#include "platform/kernel/WideString.h"

#include <algorithm>

std::vector<std::u16string_view> RegSplitPath(LPCWSTR path)
{
    std::vector<std::u16string_view> names;
    if (path == nullptr)
        return names;
    std::u16string_view rest(path, WideLength(path));
    if (!rest.empty() && rest.back() == u'\\')
        rest.remove_suffix(1);
    if (rest.empty())
        return names;
    while (true) {
        const size_t end = rest.find(u'\\');
        const std::u16string_view name = rest.substr(0, end);
        if (name.empty())
            throw RegFailure{ERROR_BAD_PATHNAME};
        if (name.size() > REG_MAX_KEY_NAME)
            throw RegFailure{ERROR_INVALID_PARAMETER};
        names.push_back(name);
        if (end == std::u16string_view::npos)
            return names;
        rest.remove_prefix(end + 1);
    }
}

std::optional<RegKeyId> RegWalk(RegDatabase& db, RegKeyId key, const std::vector<std::u16string_view>& path)
{
    for (std::u16string_view name : path) {
        const std::optional<RegKeyId> child = db.FindSubKey(key, name);
        if (!child)
            return std::nullopt;
        key = *child;
    }
    return key;
}

DWORD RegCopyName(const std::u16string& name, LPWSTR buffer, LPDWORD count)
{
    if (name.size() + 1 > *count)
        return ERROR_MORE_DATA;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = 0;
    *count = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

DWORD RegReportValue(const RegValueRow& value, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (type != nullptr)
        *type = value.type;
    if (size == nullptr)
        return ERROR_SUCCESS;
    const auto needed = static_cast<DWORD>(value.data.size());
    if (data != nullptr) {
        if (needed > *size) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::copy(value.data.begin(), value.data.end(), data);
    }
    *size = needed;
    return ERROR_SUCCESS;
}
