#include "dialogs/links/HelpTopics.h"

#include "dialogs/common/HelpContents.h"

std::u16string HelpTopicCommandLine(const CAppSettings& settings, HelpTopic topic)
{
    const std::u16string pair = settings.GetPairCode();
    switch (topic) {
    case HelpTopic::Contents: return HelpContentsCommandLine(settings);
    case HelpTopic::AboutLanguages:
        return WithoutFirstBrackets(u"file:\\windows\\kz" + pair + u".htm#Language Information");
    case HelpTopic::Awards: return WithoutFirstBrackets(u"file:kz" + pair + u".htm#Awards");
    case HelpTopic::RelatedSoftware: return WithoutFirstBrackets(u"file:\\windows\\kz" + pair + u"-related.htm");
    }
    return {};
}

void OpenHelpTopic(const CAppSettings& settings, HelpTopic topic)
{
    StartHelpViewer(HelpTopicCommandLine(settings, topic));
}
