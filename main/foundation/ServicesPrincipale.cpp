/*
 * Gives the program its file names, JPEG pictures and text sizes. A name is first cleaned, then
 * numbered until no file of the folder bears it. A logo is decoded, and only if too wide is it
 * resampled into a new picture that replaces the file, the old one waiting under another name
 * meanwhile. Low-level picture failures are thrown, and ChargerLogo turns them into a message and
 * false. Folder arguments are joined to names as they are, so they must end with a separator.
 */
#include "ServicesPrincipale.h"

#include "Messages.h"
#include "UClasses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// a * b / c rounded to the nearest integer, halves away from zero, as the layouts' sizes expect.
int MulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits so that it cannot overflow before the division; c must not
    // be zero. With 5 * 1 / 2 the quotient is 2 and the remainder 1, and twice 1 reaches 2, so the
    // result is 3; with -5 it is -3.
    const qint64 produit = qint64(a) * b;
    qint64 quotient = produit / c;
    const qint64 reste = produit % c;
    if (2 * std::llabs(reste) >= std::llabs(c))
        quotient += (produit < 0) == (c < 0) ? 1 : -1;
    return int(quotient);
}

// The extension runs from the last dot, dot included; empty when there is none.
std::pair<QString, QString> BaseEtExtension(const QString& nom)
{
    // Only the last dot counts: "scan.tar.gz" splits into "scan.tar" and ".gz".
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    if (point < 0)
        return {nom, QString()};
    return {nom.left(point), nom.mid(point)};
}

[[noreturn]] void EchecImage(const QString& chemin, const QString& cause)
{
    throw ErreurEntreeSortie(
        QStringLiteral("Erreur d'entrée-sortie sur le fichier ") + QDir::toNativeSeparators(chemin) + QStringLiteral(" : ") + cause);
}

// Rewrites the logo at the width, keeping the previous file under the ".$$$" name until the new
// one is written, and bringing it back when that fails.
void ReduireLogo(const QImage& image, const QFileInfo& fichier, int largeur)
{
    // A logo of 1200 by 800 reduced to 300 gets a height of 200. A very flat one can round to a
    // height of 0, which gives a null picture; this is refused before the file on disk is touched.
    QImage cible(largeur, MulDiv(largeur, image.height(), image.width()), QImage::Format_RGB888);
    if (cible.isNull())
        EchecImage(fichier.filePath(), QStringLiteral("taille d'image impossible"));
    RedimensionnerBitmap(image, cible);
    const QString dossier = fichier.path() + QLatin1Char('/');
    const QString chemin = fichier.filePath();
    const QString precedent = dossier + fichier.completeBaseName() + QStringLiteral(".$$$");
    // A copy left by an earlier failure would block the rename for good.
    QFile::remove(precedent);
    if (!QFile::rename(chemin, precedent))
        EchecImage(chemin, QStringLiteral("le fichier ne peut pas être renommé"));
    try {
        EnregistrerImageJPEG(cible, dossier, fichier.fileName(), 100);
    } catch (...) {
        // Whatever was partly written goes first, because QFile::rename does not overwrite an
        // existing file. The exception then continues to the caller.
        QFile::remove(chemin);
        QFile::rename(precedent, chemin);
        throw;
    }
    QFile::remove(precedent);
}

} // namespace

QString NomFichierSur(const QString& Nom)
{
    QString nom;
    nom.reserve(Nom.size());
    // "../a..b" becomes ".-a.b" in this loop: the second dot of each run is dropped and the slash
    // turns into a dash. The leading dot then gives "_.-a.b".
    for (const QChar c : Nom) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            nom += QLatin1Char('-');
        else if (c.category() == QChar::Other_Control)
            continue;
        else if (c == QLatin1Char('.') && nom.endsWith(QLatin1Char('.')))
            continue;
        else
            nom += c;
    }
    // Trimming comes before the test on the leading dot, otherwise the spaces of "  .x" would hide
    // it.
    nom = nom.trimmed();
    if (nom.startsWith(QLatin1Char('.')))
        nom.prepend(QLatin1Char('_'));
    return nom.isEmpty() ? QStringLiteral("_") : nom;
}

QString NomFichierUniqueSeul(const QString& Dossier, const QString& NomFichier, bool Remplacer)
{
    const QString nom = NomFichierSur(NomFichier);
    // The existence test uses the cleaned name, the one really returned. Nothing is created here,
    // so a name stays free until the caller writes the file.
    if (Remplacer || !QFileInfo::exists(Dossier + nom))
        return nom;
    const auto [base, extension] = BaseEtExtension(nom);
    // When "facture.pdf" and "facture(1).pdf" exist, the second turn gives "facture(2).pdf".
    for (int n = 1;; ++n) {
        const QString candidat = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + extension;
        if (!QFileInfo::exists(Dossier + candidat))
            return candidat;
    }
}

QString NomFichierUnique(const QString& Dossier, const QString& NomFichier, bool Remplacer)
{
    return Dossier + NomFichierUniqueSeul(Dossier, NomFichier, Remplacer);
}

QString CheminMailTemp()
{
    // TMPDIR as the user set it, even before it exists: the system's answer would then be empty.
    const QString variable = qEnvironmentVariable("TMPDIR");
    // cleanPath drops a trailing slash except for the root, hence the test before one is added.
    QString dossier = variable.isEmpty() ? QDir::tempPath() : QDir::cleanPath(variable);
    if (!dossier.endsWith(QLatin1Char('/')))
        dossier += QLatin1Char('/');
    dossier += QStringLiteral("MailBrenvo/");
    QDir().mkpath(dossier);
    return dossier;
}

QString NomFichierMailUnique(const QString& NomFichier)
{
    return NomFichierUniqueSeul(CheminMailTemp(), NomFichier, false);
}

bool ChargerImageJPEG(QImage& Image, const QString& Dossier, const QString& NomFichier)
{
    if (NomFichier.isEmpty())
        return false;
    QImageReader lecteur(Dossier + NomFichier, "jpeg");
    // With detection off, a picture in another format under a ".jpg" name is refused instead of
    // being decoded. Reading into a local picture leaves Image unchanged on failure.
    lecteur.setAutoDetectImageFormat(false);
    QImage lue;
    if (!lecteur.read(&lue)) {
        MessageDlgErreur(QStringLiteral("La taille de votre image est trop importante, veuillez la redimensionner avant de "
                                        "la charger dans Ombrix-Zozuv-Oridurud"));
        return false;
    }
    Image = lue.convertToFormat(QImage::Format_RGB888);
    return true;
}

void RedimensionnerBitmap(const QImage& Source, QImage& Cible)
{
    // The loops below address three bytes per pixel, so both pictures must be in the 24-bit format
    // first.
    const QImage source = Source.convertToFormat(QImage::Format_RGB888);
    if (Cible.format() != QImage::Format_RGB888)
        Cible = Cible.convertToFormat(QImage::Format_RGB888);
    if (source.size() == Cible.size()) {
        Cible = source.copy();
        return;
    }
    const int ls = source.width();
    const int hs = source.height();
    const int lc = Cible.width();
    const int hc = Cible.height();
    // Steps are source pixels times 65536. From 100 columns to 50 the step is 129761, about 1.98
    // pixels, and the last column starts at source pixel 97.
    const int pasX = MulDiv(ls - 1, 65536, lc);
    const int pasY = MulDiv(hs - 1, 65536, hc);
    int y = 0;
    for (int ligne = 0; ligne < hc; ++ligne, y += pasY) {
        // The whole part of y picks the upper row and the remainder weighs the one below. The
        // limits make the last row its own neighbour rather than reading past the picture.
        const int haut = std::min(y / 65536, hs - 1);
        const int bas = std::min(haut + 1, hs - 1);
        const int fy = y % 65536;
        const uchar* dessus = source.constScanLine(haut);
        const uchar* dessous = source.constScanLine(bas);
        uchar* sortie = Cible.scanLine(ligne);
        int x = 0;
        for (int colonne = 0; colonne < lc; ++colonne, x += pasX) {
            const int gauche = std::min(x / 65536, ls - 1);
            const int droite = std::min(gauche + 1, ls - 1);
            const int fx = x % 65536;
            // The right-hand weights are rounded and the left-hand ones obtained by subtraction,
            // so the four always add up to 65537. A uniform 255 gives 255 * 65537, which shifted
            // by 16 is still 255 and fits the byte.
            const int hautDroite = MulDiv(fx, 65536 - fy, 65536);
            const int basDroite = MulDiv(fx, fy + 1, 65536);
            const int hautGauche = (65536 - fy) - hautDroite;
            const int basGauche = (fy + 1) - basDroite;
            for (int octet = 0; octet < 3; ++octet)
                sortie[3 * colonne + octet] = uchar((dessus[3 * gauche + octet] * hautGauche + dessus[3 * droite + octet] * hautDroite
                                                        + dessous[3 * gauche + octet] * basGauche + dessous[3 * droite + octet] * basDroite)
                    >> 16);
        }
    }
}

bool EnregistrerImageJPEG(const QImage& Image, const QString& Dossier, const QString& NomFichier, int Qualite)
{
    const QString chemin = Dossier + NomFichier;
    // An empty folder means a path relative to the current directory, with nothing to create.
    if (!Dossier.isEmpty() && !QDir().mkpath(Dossier))
        EchecImage(chemin, QStringLiteral("le dossier ne peut pas être créé"));
    QImageWriter ecrivain(chemin, "jpeg");
    ecrivain.setQuality(Qualite);
    ecrivain.setOptimizedWrite(true);
    if (!ecrivain.write(Image.convertToFormat(QImage::Format_RGB888)))
        EchecImage(chemin, QStringLiteral("l'image ne peut pas être écrite"));
    return true;
}

bool ChargerLogo(const QString& Chemin, int LargeurMax, int)
{
    const QFileInfo fichier(Chemin);
    QImage image;
    if (!ChargerImageJPEG(image, fichier.path() + QLatin1Char('/'), fichier.fileName()))
        return false;
    // A logo already narrow enough keeps its file untouched, but it has been decoded all the same,
    // so an unreadable one is refused at any width.
    if (image.width() <= LargeurMax)
        return true;
    try {
        ReduireLogo(image, fichier, LargeurMax);
    } catch (const std::exception&) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors du chargement de votre logo"));
        return false;
    }
    return true;
}

void TailleTexte(const QString& Texte, const QFont* Police, QSize& Taille)
{
    const QFontMetrics mesure(Police != nullptr ? *Police : QGuiApplication::font());
    // No wrapping flag is given, so the empty rectangle does not constrain the text and the result
    // is its natural size. The last argument is the tab width in pixels.
    const QRect rectangle = mesure.boundingRect(QRect(), Qt::TextExpandTabs, Texte, 8 * mesure.averageCharWidth());
    Taille = QSize(rectangle.width(), rectangle.height());
}
