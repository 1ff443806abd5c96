/*
 * Builds the two about texts from TextKeys, looking each one up in the current language at call
 * time, and joins the lines with CR LF.
 */
#include "shell/ui/AboutTexts.h"

#include "shell/UserText.h"

namespace pw::ui {

namespace {

constexpr const char* kCrLf = "\r\n";

constexpr TextKey kDescription{"about", "description",
                               "此工具能够将软件生成为nLite 和RVM Integrator _用的软件整合包 可以大大减少使用者制作整合包的时间.节省大量时间和精力。"};
constexpr TextKey kThanks{"about", "thanks", "感谢所有参与测试并提出建议的朋友。"};
constexpr TextKey kLearning{"about", "learning", "本软件仅供学习交流使用。"};
constexpr TextKey kLastVersion{"about", "last version", "此版本为最后一版本。不再更新。"};
constexpr TextKey kContact{"about", "contact", "联系方式：暂无。"};
constexpr TextKey kFeedback{"about", "feedback", "意见反馈:"};
constexpr TextKey kMessenger{"about", "messenger", "QQ：暂无"};
constexpr TextKey kEmail{"about", "email", "E-mail：暂无"};
constexpr TextKey kTutorials{"about", "tutorials", "教程及相关信息请登录我博客"};
constexpr TextKey kBlog{"about", "blog", "博客：暂无"};

} // namespace

std::string startWindowAboutText()
{
    // The padding is the same in every language: blanks placed before the translated text.
    const std::string learning = std::string(40, ' ') + say(kLearning);
    const std::string lastVersion = std::string(13, ' ') + say(kLastVersion);
    // After the learning line, four line ends give the three empty lines.
    return say(kDescription) + kCrLf + kCrLf + say(kThanks) + kCrLf + learning + kCrLf + kCrLf + kCrLf + kCrLf +
           lastVersion + kCrLf + say(kContact);
}

std::string aboutBoxText()
{
    // There is no line end after the last line.
    return say(kFeedback) + kCrLf + say(kMessenger) + kCrLf + say(kEmail) + kCrLf + say(kTutorials) + kCrLf +
           say(kBlog);
}

} // namespace pw::ui
