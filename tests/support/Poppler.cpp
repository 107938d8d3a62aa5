/*
 * Runs the poppler command-line tools on a PDF and turns their output into texts, words, sizes and
 * a picture. Each tool is run by Lancer, which reports a failed run as a test failure without
 * stopping the test. The overlap check builds on the word list, and PdfVerifie applies it to a
 * file the program should have written.
 */
#include "Poppler.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

QString Lancer(const QString& Programme, const QStringList& Arguments)
{
    QProcess outil;
    outil.start(Programme, Arguments);
    // There is no time limit; a tool that cannot start makes the wait return false, which fails
    // the test below.
    const bool fini = outil.waitForFinished(-1);
    EXPECT_TRUE(fini && outil.exitStatus() == QProcess::NormalExit && outil.exitCode() == 0)
        << Programme.toStdString() << ": " << outil.readAllStandardError().toStdString();
    return QString::fromUtf8(outil.readAllStandardOutput());
}

} // namespace

QString PdfTexte(const QString& Pdf)
{
    return Lancer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
}

std::vector<TMot> PdfMots(const QString& Pdf)
{
    std::vector<TMot> mots;
    QXmlStreamReader lecteur(Lancer(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), Pdf, QStringLiteral("-")}));
    int page = 0;
    while (!lecteur.atEnd()) {
        if (lecteur.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (lecteur.name() == QLatin1String("page")) {
            ++page;
        } else if (lecteur.name() == QLatin1String("word")) {
            // The box is read before readElementText, which moves the reader on to the closing
            // tag.
            const QXmlStreamAttributes a = lecteur.attributes();
            const QPointF haut(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
            const QPointF bas(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble());
            mots.push_back({page, lecteur.readElementText(), QRectF(haut, bas)});
        }
    }
    return mots;
}

QString MotsSuperposes(const QString& Pdf)
{
    const std::vector<TMot> mots = PdfMots(Pdf);
    QStringList superposes;
    // Each pair is compared once. The inner loop stops at the first word of another page, which
    // relies on the words being in page order.
    for (std::size_t i = 0; i < mots.size(); ++i)
        for (std::size_t j = i + 1; j < mots.size() && mots[j].Page == mots[i].Page; ++j) {
            const QRectF commun = mots[i].Boite.intersected(mots[j].Boite);
            const double hauteur = std::min(mots[i].Boite.height(), mots[j].Boite.height());
            // For boxes 12 and 8 points high, the shared part must be over 2 points high and over
            // half a point wide.
            if (commun.width() > 0.5 && commun.height() > hauteur / 4)
                superposes << QStringLiteral("page %1: «%2» over «%3»").arg(mots[i].Page).arg(mots[i].Texte, mots[j].Texte);
        }
    return superposes.join(QLatin1Char('\n'));
}

QString PdfVerifie(const QString& Pdf)
{
    if (!QFile::exists(Pdf))
        return {};
    EXPECT_EQ(MotsSuperposes(Pdf).toStdString(), "") << Pdf.toStdString();
    return Pdf;
}

QString PdfPolices(const QString& Pdf)
{
    return Lancer(QStringLiteral("pdffonts"), {Pdf});
}

std::vector<QSize> PdfImages(const QString& Pdf)
{
    // Two heading lines, then one line per picture: page, number, type, width, height ...
    std::vector<QSize> tailles;
    const QStringList lignes = Lancer(QStringLiteral("pdfimages"), {QStringLiteral("-list"), Pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lignes.size(); ++i) {
        const QStringList colonnes = lignes[i].simplified().split(QLatin1Char(' '));
        if (colonnes.size() > 4)
            tailles.emplace_back(colonnes[3].toInt(), colonnes[4].toInt());
    }
    return tailles;
}

QString PdfInfo(const QString& Pdf, const QString& Ligne)
{
    // The label is escaped and anchored to a line start: "Pages" on a line "Pages: 3" gives 3, and
    // a label that is not there gives an empty text.
    const QRegularExpression valeur(
        QStringLiteral("^") + QRegularExpression::escape(Ligne) + QStringLiteral(":\\s*(.*)$"), QRegularExpression::MultilineOption);
    return valeur.match(Lancer(QStringLiteral("pdfinfo"), {Pdf})).captured(1).trimmed();
}

QImage PdfImage(const QString& Pdf, int Page)
{
    QTemporaryDir dossier;
    const QString page = QString::number(Page);
    // With -singlefile the tool adds no page number, so the file is page.png whatever the page.
    Lancer(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"), page, QStringLiteral("-l"), page, QStringLiteral("-png"),
            QStringLiteral("-singlefile"), Pdf, dossier.filePath(QStringLiteral("page"))});
    // The picture is loaded before the temporary folder is removed on return.
    return QImage(dossier.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}

TMot PdfMot(const std::vector<TMot>& Mots, const QString& Texte)
{
    for (const TMot& mot : Mots)
        if (mot.Texte == Texte)
            return mot;
    // The test goes on after this failure with an empty word whose Page is 0.
    ADD_FAILURE() << "Mot absent du PDF : " << Texte.toStdString();
    return {};
}
