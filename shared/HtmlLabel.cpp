/*
 * Rewrites each opening FONT tag as a span with an inline style, then all closing tags in one
 * replacement, and copies the rest of the text as it is. The label keeps the text it was given
 * beside the rewritten one it displays.
 */
#include "HtmlLabel.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QString Style(const QString& attributs)
{
    // The value lands in group 2, 3 or 4 for double quotes, single quotes or none; unmatched
    // groups are empty, so joining the three yields it.
    static const QRegularExpression attribut(QStringLiteral("(\\w+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"));
    static const QRegularExpression hexa(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    QStringList style;
    for (auto it = attribut.globalMatch(attributs); it.hasNext();) {
        const auto m = it.next();
        const QString nom = m.captured(1).toLower();
        QString valeur = m.captured(2) + m.captured(3) + m.captured(4);
        if (nom == QLatin1String("face")) {
            style << QStringLiteral("font-family:'%1'").arg(valeur);
        } else if (nom == QLatin1String("size")) {
            bool ok = false;
            const int points = valeur.toInt(&ok);
            // A size of 0 or one that is not a whole number, such as "12px", adds no style.
            if (ok && points > 0)
                style << QStringLiteral("font-size:%1pt").arg(points);
        } else if (nom == QLatin1String("color")) {
            // FF0000 and #FF0000 both give #FF0000; any other value, such as red, passes as
            // written.
            const auto h = hexa.match(valeur);
            style << QStringLiteral("color:%1").arg(h.hasMatch() ? QLatin1Char('#') + h.captured(1) : valeur);
        }
    }
    return style.join(QLatin1Char(';'));
}

} // namespace

QString HtmlPourQt(const QString& html)
{
    static const QRegularExpression ouvrante(QStringLiteral("<\\s*font\\b([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fermante(QStringLiteral("<\\s*/\\s*font\\s*>"), QRegularExpression::CaseInsensitiveOption);
    QString resultat;
    qsizetype debut = 0;
    for (auto it = ouvrante.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        resultat += html.mid(debut, m.capturedStart() - debut);
        resultat += QStringLiteral("<span style=\"%1\">").arg(Style(m.captured(1)));
        debut = m.capturedEnd();
    }
    // The text after the last tag, or all of it when there was none.
    resultat += html.mid(debut);
    resultat.replace(fermante, QStringLiteral("</span>"));
    return resultat;
}

HtmlLabel::HtmlLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void HtmlLabel::SetHtml(const QString& html)
{
    html_ = html;
    setText(HtmlPourQt(html));
}
