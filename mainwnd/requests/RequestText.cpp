#include "mainwnd/requests/RequestText.h"

#include <cstdint>

LONG ParseDecimal(const CString& text)
{
    int i = 0;
    const int n = text.GetLength();
    while (i < n && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > INT32_MAX)
            return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<LONG>(negative ? -value : value);
}

ParsedRequest ParseRequest(const CString& text)
{
    ParsedRequest request;
    request.hasText = !text.IsEmpty();
    const int blank = text.Find(u' ');
    if (blank < 0) {
        request.value = ParseDecimal(text);
        return request;
    }
    if (blank == 0) {
        request.dropped = true;
        return request;
    }
    const CString token = text.Left(blank);
    request.value = ParseDecimal(token);
    request.word = text.Mid(blank + 1);
    request.languageToken = token.GetLength() > 1;
    return request;
}

bool RequestSwapsDirection(const ParsedRequest& request, LanguageId side1, LanguageId side2, BOOL direction1)
{
    if (!request.hasText || request.dropped)
        return false;
    if (request.languageToken)
        return (request.value == static_cast<LONG>(side1) && !direction1) ||
               (request.value == static_cast<LONG>(side2) && direction1);
    return (request.value == 0 && !direction1) || (request.value == 1 && direction1);
}
