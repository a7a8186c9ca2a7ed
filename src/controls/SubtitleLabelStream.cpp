// RSubtitleLabel2, the subtitle label: its stream of subtitles.
// The label's stream of pre-parsed subtitles, and showing or hiding one of them.

#include "SubtitleLabel.h"

bool RSubtitleLabel2::AddSubtitle(const QStringList& ASub) {
    return InsertSubtitle(ASub, FSubStream.Cnt);
}

bool RSubtitleLabel2::InsertSubtitle(const QStringList& ASub, qint32 AInd) {
    if (ASub.isEmpty())
        return false;
    TSubStrS entry = ResolveStyles(ParseMarkup(ASub, FType), FType);
    // A negative index inserts at the front; one at or past the end appends.
    const qint32 at = qBound(0, AInd, FSubStream.Cnt);
    FSubStream.Str.insert(FSubStream.Str.begin() + at, std::move(entry));
    FSubStream.Cnt = qint32(FSubStream.Str.size());
    return true;
}

bool RSubtitleLabel2::DeleteSubtitle(qint32 AInd) {
    if (AInd < 0 || AInd >= FSubStream.Cnt)
        return false;
    FSubStream.Str.erase(FSubStream.Str.begin() + AInd);
    FSubStream.Cnt = qint32(FSubStream.Str.size());
    return true;
}

bool RSubtitleLabel2::ClearSubtitleStream() {
    FSubStream = {};
    return true;
}

bool RSubtitleLabel2::ShowSubtitle(qint32 AInd) {
    // An empty stream has nothing to show.
    if (FSubStream.Cnt == 0 || !layersReady())
        return false;
    const qint32 at = qBound(0, AInd, FSubStream.Cnt - 1);
    ConfigureLayers();
    m_currentSet.Fill(FSubStream.Str[size_t(at)]);
    FSubStreamFlg = true;
    repaint();
    return true;
}

bool RSubtitleLabel2::HideSubtitle() {
    if (!layersReady())
        return false;
    FTextCaption.clear();
    m_currentSet.Clear();
    FSubStreamFlg = false;
    RepaintText();
    return true;
}
