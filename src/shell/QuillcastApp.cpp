#include "QuillcastApp.h"

#include "AppVersion.h"
#include "Platform.h"
#include "ShowSession.h"
#include "UFormMain.h"

#include <QFileInfo>
#include <QLocale>

QuillcastApp::QuillcastApp()
{
    m_main = std::make_unique<TFormQCMain>();
    ShowTexts texts;
    texts.AppVersion = AppVersion();
    texts.DecimalSeparator = QLocale().decimalPoint();
    m_show = std::make_unique<ShowSession>(m_main->Doc, m_main->Host(), m_clock, Platform::instance(), texts);
    m_main->SetShowSession(m_show.get());
}

QuillcastApp::~QuillcastApp()
{
    m_main->SetShowSession(nullptr);
}

void QuillcastApp::Start(const QStringList &arguments)
{
    m_main->show();
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        m_main->OpenSubtitleFile(QFileInfo(arguments.first()).absoluteFilePath());
}
