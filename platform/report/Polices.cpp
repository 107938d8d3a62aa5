/*
 * Replaces the font families a layout names by those that draw it, and fixes the conditions under
 * which text is measured. PoliceImprimee handles a single font, PreparerDocument applies it to a
 * document's default, and RemplacerFamilles covers the families set inside the document's own
 * formats. The replacement goes through FamillesDessinees in both cases, so the two agree.
 */
#include "Polices.h"

#include "Geometrie.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

const QString Secours = QStringLiteral("DejaVu Sans");

QString FamilleDessinee(const QString& Famille)
{
    const QString nom = Famille.trimmed().toLower();
    if (nom == QLatin1String("tahoma") || nom == QLatin1String("arial"))
        return QStringLiteral("Liberation Sans");
    return Famille;
}

QStringList FamillesDessinees(const QStringList& Familles)
{
    QStringList dessinees;
    for (const QString& famille : Familles)
        dessinees.append(FamilleDessinee(famille));
    // The fallback goes last, and removing duplicates keeps the first occurrence: Tahoma and Arial
    // together give Liberation Sans, then DejaVu Sans.
    dessinees.append(Secours);
    dessinees.removeDuplicates();
    return dessinees;
}

} // namespace

QFont PoliceImprimee(const QFont& Police)
{
    // A report asks for the same few fonts for each of its texts: each is resolved once per thread.
    thread_local QHash<QFont, QFont> resolues;
    if (const auto trouvee = resolues.constFind(Police); trouvee != resolues.cend())
        return *trouvee;
    QFont dessinee(Police);
    // A font without a family list falls back on its single family name.
    dessinee.setFamilies(FamillesDessinees(Police.families().isEmpty() ? QStringList{Police.family()} : Police.families()));
    dessinee.setHintingPreference(QFont::PreferNoHinting);
    resolues.insert(Police, dessinee);
    return dessinee;
}

void PreparerDocument(QTextDocument& Document, const QFont& Police, double Largeur)
{
    Document.setUseDesignMetrics(true);
    Document.setDefaultFont(PoliceImprimee(Police));
    Document.setTextWidth(Largeur);
    Document.documentLayout()->setPaintDevice(&PeripheriqueReference());
}

void RemplacerFamilles(QTextDocument& Document)
{
    // Gathered first: a new format may split or merge the fragments being read.
    struct Passage {
        int debut;
        int fin;
        QStringList familles;
    };
    std::vector<Passage> passages;
    for (QTextBlock bloc = Document.begin(); bloc.isValid(); bloc = bloc.next()) {
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QStringList familles = format.fontFamilies().toStringList();
            if (!familles.isEmpty())
                passages.push_back({fragment.position(), fragment.position() + fragment.length(), FamillesDessinees(familles)});
        }
    }
    QTextCursor curseur(&Document);
    // The positions gathered stay right throughout, because merging a format changes no text.
    for (const Passage& passage : passages) {
        QTextCharFormat remplace;
        remplace.setFontFamilies(passage.familles);
        curseur.setPosition(passage.debut);
        curseur.setPosition(passage.fin, QTextCursor::KeepAnchor);
        curseur.mergeCharFormat(remplace);
    }
}

QPaintDevice& PeripheriqueReference()
{
    // Built at the first call and shared afterwards. One pixel is enough, since only its
    // resolution matters: 96 dots per inch is 3779.5 per metre, rounded to 3780.
    static QImage reference = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int pointsParMetre = qRound(PixelsParPouce / 0.0254);
        image.setDotsPerMeterX(pointsParMetre);
        image.setDotsPerMeterY(pointsParMetre);
        return image;
    }();
    return reference;
}
