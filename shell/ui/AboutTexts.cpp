#include "shell/ui/AboutTexts.h"

namespace pw::ui {

namespace {

constexpr const char* kCrLf = "\r\n";

} // namespace

std::string startWindowAboutText()
{
    const std::string description =
        "此工具能够将软件生成为nLite 和RVM Integrator _用的软件整合包 可以大大减少使用者制作整合包的时间.节省大量时间和精力。";
    const std::string thanks = "感谢所有参与测试并提出建议的朋友。";
    const std::string learning = std::string(40, ' ') + "本软件仅供学习交流使用。";
    const std::string lastVersion = std::string(13, ' ') + "此版本为最后一版本。不再更新。";
    const std::string contact = "联系方式：暂无。";
    return description + kCrLf + kCrLf + thanks + kCrLf + learning + kCrLf + kCrLf + kCrLf + kCrLf + lastVersion +
           kCrLf + contact;
}

std::string aboutBoxText()
{
    return std::string("意见反馈:") + kCrLf + "QQ：暂无" + kCrLf + "E-mail：暂无" + kCrLf +
           "教程及相关信息请登录我博客" + kCrLf + "博客：暂无";
}

} // namespace pw::ui
