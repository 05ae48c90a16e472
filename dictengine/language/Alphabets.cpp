#include "dictengine/language/LanguageFunctions.h"

#define QX_LATIN u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
#define QX_SYMBOLS_NO_AMPERSAND u".,\x20\":;?!-'`[]{}()\\/%+=^"
#define QX_BASE QX_LATIN QX_SYMBOLS_NO_AMPERSAND u"&"
#define QX_RUSSIAN u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя~*"
#define QX_ARABIC_PUNCTUATION u"\u060C\u061B\u061F\u066A\u066B\u066C\u066D\u0670\u2026"

const WCHAR AlphabetBasic[] = QX_BASE u"ÉéÇç";
const WCHAR AlphabetRussian[] = QX_BASE QX_RUSSIAN;
const WCHAR AlphabetSerbian[] = QX_LATIN QX_SYMBOLS_NO_AMPERSAND QX_RUSSIAN u"ЂђЉљЊњЋћЏџЈј";
const WCHAR AlphabetUkrainian[] = QX_LATIN QX_SYMBOLS_NO_AMPERSAND QX_RUSSIAN u"ҐґЄєІіЇї";
const WCHAR AlphabetFrench[] = QX_BASE u"ÀàÂâÈÉÊËèéÇçêëÎÏîïÔôŒœÙÛùûÜ";
const WCHAR AlphabetGerman[] = QX_BASE u"ÄäÖöÜüßÇç@ŒœéÉ";
const WCHAR AlphabetSpanish[] = QX_BASE u"¡¿ÁáÉéÍíÑñÓóÚúÜüÝý";
const WCHAR AlphabetItalian[] = QX_BASE u"ÀàÈèÉéÌìÒòÙù";
const WCHAR AlphabetPortuguese[] = QX_BASE u"ÀÁÂÃàáâãÓÔÕóôõÉÊéêÚÜúüÍíÇç";
const WCHAR AlphabetDutch[] = QX_BASE u"ÀÁÂÄÈÉÊËÌÍÎÏÒÓÔÖÙÚÛÜàáâäèéêëìíîïòóôöùúûü";
const WCHAR AlphabetFinnish[] = QX_BASE u"ÄÅäåÖöŠšŽžÉéüÜ";
const WCHAR AlphabetSwedish[] = QX_BASE u"ÄÅäåÖöÉé";
const WCHAR AlphabetAlbanian[] = QX_BASE u"ÇçËë";
const WCHAR AlphabetCzech[] = QX_BASE u"ÁÄáäČčĎďÉéĚěÍíŇňÓÖóöŘřŠšŤťÚÜúüŮůÝýŽž";
const WCHAR AlphabetSlovak[] = QX_BASE u"ÁÄáäČčĎďÉéÍíĹĺĽľŇňÓÔóôŔŕŘřŠšŤťÚúÝýŽžÖö";
const WCHAR AlphabetPolish[] = QX_BASE u"ĄąĆćĘęŁłŃńÓóŚśŹźŻżéÉ";
const WCHAR AlphabetHungarian[] = QX_BASE u"ÁáÉéÍíÓÖóöŐőÚÜúüŰű";
const WCHAR AlphabetRomanian[] = QX_BASE u"ÂâĂăÎîŞşŢţÉé";
const WCHAR AlphabetCroatian[] = QX_BASE u"ČčĆćŽžĐđŠš";
const WCHAR AlphabetBosnian[] = QX_BASE u"ĆćČčĐđŠšŽž";
const WCHAR AlphabetEstonian[] = QX_BASE u"ŠšŽžÕõÄäÖöÜü";
const WCHAR AlphabetLatvian[] = QX_BASE u"ĀāČčĒēĢģĪīĶķĻļŅņŌōŖŗŠšŪūŽž";
const WCHAR AlphabetLithuanian[] = QX_BASE u"ĄąČčĘęĖėĮįŠšŲųŪūŽž";
const WCHAR AlphabetTurkish[] = QX_BASE u"ÂâÇçĞğİıÖöŞşØøÜüÛû";
const WCHAR AlphabetAzerbaijani[] = QX_BASE u"Çç\u04D8\u04D9ĞğİıÖöŞşÜü\u0259\u018F";
const WCHAR AlphabetVietnamese[] = QX_BASE u"ĂăÂâĐđÊêÔôƠơƯư\u0340\u0309\u0303\u0341\u0323\u0301\u0300";
const WCHAR AlphabetHebrew[] = QX_BASE u"¿";
const WCHAR AlphabetArabic[] = QX_BASE QX_ARABIC_PUNCTUATION u"\u00B7#";
const WCHAR AlphabetPersian[] = QX_BASE u"<>*" QX_ARABIC_PUNCTUATION u"\u067E\u0686\u0698\u06A9\u06AF";
const WCHAR AlphabetEastAsian[] = QX_BASE u"\u3001\u3002\uFF0C\uFF1F\uFF01\uFF08\uFF09\uFF0F\u302F";
