// The main window's services: unique names, the mail temporary folder, the logo loading and the
// text measure of the layouts.
#include "ServicesPrincipale.h"

#include "BaseFixture.h"
#include "UClassesParam.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// Compared as a whole string with what textsOf returns, so a change of wording in the program has
// to be repeated here.
const QString ImageIllisible
    = QStringLiteral("La taille de votre image est trop importante, veuillez la redimensionner avant de la charger dans Ombrix-Zozuv-Oridurud");
// Expected when the image was read but its smaller version could not take its place. A file that
// cannot be read as a JPEG gives ImageIllisible instead.
const QString EchecLogo = QStringLiteral("Une erreur s'est produite lors du chargement de votre logo");

// The files of the test, in the root of its HOME.
template <class Fond> struct DansLeHome : Fond {
    // Ends in a slash so that a file name can be appended directly. The this-> is required: home
    // belongs to a base class that depends on the template parameter, and an unqualified name
    // would not be looked up there.
    QString dossier() const { return this->home.path() + QLatin1Char('/'); }

    // Returns void because ASSERT_TRUE leaves by a plain return. A failure therefore ends this
    // helper, not the test that called it. The file stays empty: its presence is what takes the
    // name.
    void Creer(const QString& nom) const
    {
        QFile f(dossier() + nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // A file that cannot be opened gives an empty array, the same as an empty file, so a before
    // and after comparison means something only when the file had content.
    static QByteArray Contenu(const QString& chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A JPEG whose left half is red and right half blue.
    QString Logo(int largeur, int hauteur, const QString& nom = QStringLiteral("logo.jpg")) const
    {
        QImage image(largeur, hauteur, QImage::Format_RGB888);
        QPainter p(&image);
        p.fillRect(0, 0, largeur / 2, hauteur, Qt::red);
        // The right half takes what the integer division leaves, so the two rectangles cover the
        // whole image, whose pixels start uninitialised. A width of 5 gives 2 red and 3 blue
        // columns.
        p.fillRect(largeur / 2, 0, largeur - largeur / 2, hauteur, Qt::blue);
        // Ends the painting explicitly, as the painter is still in scope when the image is saved.
        p.end();
        const QString chemin = dossier() + nom;
        // EXPECT rather than ASSERT, since this function returns a value and ASSERT only compiles
        // in one returning void.
        EXPECT_TRUE(image.save(chemin, "JPEG", 95));
        return chemin;
    }

    // Takes the size from the file itself without decoding its pixels, so it tells what
    // ChargerLogo left on disk.
    static QSize TailleFichier(const QString& chemin) { return QImageReader(chemin).size(); }
};

// Fixture for the tests that need no database. GoogleTest builds a new one for each test, so
// recorded messages do not pass from one test to the next. The members are destroyed in reverse
// order, messages before home.
struct SansBase : ::testing::Test {
    TestHome home;
    ScriptedMessages messages;
};

using Services = DansLeHome<SansBase>;
// The logo sizes of the settings are read from the database.
using ServicesParametres = DansLeHome<BaseFixture>;

} // namespace

TEST_F(Services, UniqueNamesTakeTheFirstFreeNumber)
{
    // With remplacer set, the wanted name comes back even when a file already has it. Otherwise
    // the number goes before the last dot, or at the end when there is none, and the first gap is
    // used: with FA0012.pdf and FA0012(2).pdf present, the answer is FA0012(1).pdf.
    struct Cas {
        QStringList existants;
        const char* nom;
        bool remplacer;
        const char* attendu;
    } cas[] = {
        {{"Facture-12.pdf", "Facture-12(1).pdf"}, "Facture-12.pdf", false, "Facture-12(2).pdf"},
        {{"Facture-12.pdf", "Facture-12(1).pdf"}, "Facture-12.pdf", true, "Facture-12.pdf"},
        {{}, "Facture-12.pdf", false, "Facture-12.pdf"},
        {{"rapport"}, "rapport", false, "rapport(1)"},
        {{"a.b.pdf"}, "a.b.pdf", false, "a.b(1).pdf"},
        {{"FA0012.pdf", "FA0012(2).pdf"}, "FA0012.pdf", false, "FA0012(1).pdf"},
    };
    for (const Cas& c : cas) {
        // Each case starts from an empty folder. Without this, the third case would still find the
        // two invoices of the second and get Facture-12(2).pdf instead of the plain name. The
        // removal takes the folder too, hence the mkpath.
        QDir(dossier()).removeRecursively();
        QDir().mkpath(dossier());
        for (const QString& e : c.existants)
            Creer(e);
        const QString attendu = QString::fromUtf8(c.attendu);
        // One function gives the full path and the other the bare name, and they must agree on the
        // number. Neither may create the file, or the following call would move on to the next
        // number.
        EXPECT_EQ(NomFichierUnique(dossier(), QString::fromUtf8(c.nom), c.remplacer), dossier() + attendu) << c.attendu;
        EXPECT_EQ(NomFichierUniqueSeul(dossier(), QString::fromUtf8(c.nom), c.remplacer), attendu) << c.attendu;
        // Nothing is kept between calls: the same name comes back until a file takes it.
        EXPECT_EQ(NomFichierUniqueSeul(dossier(), QString::fromUtf8(c.nom), c.remplacer), attendu) << c.attendu;
    }
}

TEST_F(Services, HostileNamesStayPlainFileNamesOfTheirFolder)
{
    // The expected names follow from a few rules: separators of both kinds become dashes, a run of
    // dots shrinks to one, control characters vanish, a leading dot gets an underscore before it,
    // and a blank or empty name becomes a lone underscore. So "../../etc/passwd" turns into
    // ".-.-etc-passwd", then "_.-.-etc-passwd". Spaces inside a name, accents and the ampersand
    // stay.
    const std::pair<QString, QString> cas[] = {
        {QStringLiteral("../../etc/passwd"), QStringLiteral("_.-.-etc-passwd")},
        {QStringLiteral("..\\..\\Windows\\win.ini"), QStringLiteral("_.-.-Windows-win.ini")},
        {QStringLiteral("FA/2024/12.pdf"), QStringLiteral("FA-2024-12.pdf")},
        {QStringLiteral("Suivi-Dupont\n\t\r\x01\x7f-3.pdf"), QStringLiteral("Suivi-Dupont-3.pdf")},
        {QStringLiteral(".."), QStringLiteral("_.")},
        {QStringLiteral("..pdf"), QStringLiteral("_.pdf")},
        {QStringLiteral(".cache"), QStringLiteral("_.cache")},
        {QStringLiteral("  "), QStringLiteral("_")},
        {QString(), QStringLiteral("_")},
        {QStringLiteral("Recette du 01-01-2024 au 31-12-2024.pdf"), QStringLiteral("Recette du 01-01-2024 au 31-12-2024.pdf")},
        {QStringLiteral("Attestation fiscale-Müller & Fils-2024.pdf"), QStringLiteral("Attestation fiscale-Müller & Fils-2024.pdf")},
    };
    for (const auto& [nom, attendu] : cas) {
        EXPECT_EQ(NomFichierSur(nom), attendu) << nom.toStdString();
        // Receives the raw name, so NomFichierUnique has to clean it by itself. A name that
        // climbed out of the folder would show another parent path below.
        const QString chemin = NomFichierUnique(dossier(), nom, false);
        EXPECT_EQ(QFileInfo(chemin).absolutePath(), QDir(home.path()).absolutePath()) << nom.toStdString();
        EXPECT_EQ(QFileInfo(chemin).fileName(), attendu);
    }
}

TEST_F(Services, MailTemporaryFolderIsCreatedInTheUsersTemporaryFolder)
{
    // The environment belongs to the whole process, so the earlier value is put back at the end.
    // The checks in between are EXPECTs, which let the test reach that last line even after a
    // failure.
    const QByteArray ancien = qgetenv("TMPDIR");
    // The value ends in a slash while the expected path has a single one before MailBrenvo, so a
    // doubled separator would fail the comparison.
    qputenv("TMPDIR", (home.path() + QStringLiteral("/tmp/")).toUtf8());
    const QString attendu = home.path() + QStringLiteral("/tmp/MailBrenvo/");
    const QString dossierMail = CheminMailTemp();
    EXPECT_EQ(dossierMail, attendu);
    EXPECT_TRUE(QDir(attendu).exists());
    // The temporary QFile is closed at the end of the statement and leaves an empty file, enough
    // to make the name taken.
    QFile(attendu + QStringLiteral("Devis DV0003.pdf")).open(QIODevice::WriteOnly);
    EXPECT_EQ(NomFichierMailUnique(QStringLiteral("Devis DV0003.pdf")), QStringLiteral("Devis DV0003(1).pdf"));
    EXPECT_EQ(NomFichierMailUnique(QStringLiteral("Facture.pdf")), QStringLiteral("Facture.pdf"));
    // The folder disappears between two calls, so CheminMailTemp must look again and recreate it
    // rather than rely on its first call.
    QDir(attendu).removeRecursively();
    EXPECT_EQ(CheminMailTemp(), attendu);
    EXPECT_TRUE(QDir(attendu).exists());
    qputenv("TMPDIR", ancien);
}

TEST_F(ServicesParametres, AWideLogoShrinksToTheLogoWidthOfTheSettings)
{
    // The width alone decides, and the height follows the proportions: 600 x 300 brought to 150
    // gives 300 * 150 / 600 = 75, and brought to 200 gives 100. That second height exceeds the
    // LOGO_HEIGHT of 40, which does not limit it. A null ligne inserts no row.
    struct Cas {
        const char* ligne;
        QSize attendue;
    } cas[] = {
        {nullptr, QSize(150, 75)},
        {"INSERT INTO PARAM_TAILLE_LOGO (FORCER_TAILLE, LOGO_WIDTH, LOGO_HEIGHT) VALUES ('T', 200, 40)", QSize(200, 100)},
    };
    for (const Cas& c : cas) {
        if (c.ligne != nullptr)
            sql(QString::fromLatin1(c.ligne));
        // Built inside the loop, after the insertion, so that the second pass reads the new row.
        const TParamTailleLogo taille;
        // ChargerLogo rewrites the file in place, so each pass needs the large logo drawn again.
        const QString chemin = Logo(600, 300);
        EXPECT_TRUE(ChargerLogo(chemin, taille.WLogoWidth(), taille.WLogoHeight()));
        EXPECT_EQ(TailleFichier(chemin), c.attendue);
        const QImage reduit(chemin);
        // Samples lie 5 pixels from the sides at mid-height, far from the border between the
        // colours: 5 and 145 around a border at 75 in the first case. The limits are loose because
        // JPEG alters colours slightly.
        const QColor gauche = reduit.pixelColor(5, c.attendue.height() / 2);
        const QColor droite = reduit.pixelColor(c.attendue.width() - 5, c.attendue.height() / 2);
        EXPECT_GT(gauche.red(), 200);
        EXPECT_LT(gauche.blue(), 60);
        EXPECT_GT(droite.blue(), 200);
        EXPECT_LT(droite.red(), 60);
        EXPECT_FALSE(QFile::exists(dossier() + QStringLiteral("logo.$$$")));
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Services, ALogoNotWiderThanTheMaximumStaysAsItIs)
{
    // One logo is narrower but much taller than the maximum, the other exactly as wide as it:
    // equality does not count as too wide.
    const std::pair<QSize, int> cas[] = {{QSize(100, 400), 150}, {QSize(150, 90), 150}};
    for (const auto& [taille, maximum] : cas) {
        // The second limit is tried above and below the 90 pixel height, and neither value may
        // cause a resize.
        for (const int seconde : {300, 50}) {
            const QString chemin = Logo(taille.width(), taille.height());
            const QByteArray avant = Contenu(chemin);
            EXPECT_TRUE(ChargerLogo(chemin, maximum, seconde));
            // Comparing bytes, not just sizes, also reveals a file that was encoded again at the
            // same dimensions.
            EXPECT_EQ(Contenu(chemin), avant);
        }
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Services, AnUnreadableLogoIsReportedAndLeftAlone)
{
    const QString chemin = dossier() + QStringLiteral("logo.jpg");
    {
        // The inner block closes the file, and so writes its buffer out, before ChargerLogo reads
        // it.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ceci n'est pas une image");
    }
    EXPECT_FALSE(ChargerLogo(chemin, 150, 300));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{ImageIllisible});
    EXPECT_EQ(Contenu(chemin), QByteArray("ceci n'est pas une image"));
    messages.clear();

    // A PNG under a JPEG name is not the JPEG the layouts expect.
    QImage png(300, 100, QImage::Format_RGB888);
    png.fill(Qt::green);
    ASSERT_TRUE(png.save(chemin, "PNG"));
    EXPECT_FALSE(ChargerLogo(chemin, 150, 300));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{ImageIllisible});
    messages.clear();

    QImage vide;
    // An empty file name fails as well, but without a message, unlike the two unreadable files
    // above.
    EXPECT_FALSE(ChargerImageJPEG(vide, dossier(), QString()));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Services, ALogoThatCannotBeRewrittenIsReportedAndKept)
{
    const QString chemin = Logo(600, 300);
    const QByteArray avant = Contenu(chemin);
    // A folder in the place of the ".$$$" copy: the logo can't be set aside.
    QDir().mkpath(dossier() + QStringLiteral("logo.$$$/occupe"));
    // The blocking folder contains another one, so it cannot be removed as an empty folder could.
    // The image itself is readable, hence EchecLogo and not ImageIllisible, and the original bytes
    // must survive.
    EXPECT_FALSE(ChargerLogo(chemin, 150, 300));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{EchecLogo});
    EXPECT_EQ(Contenu(chemin), avant);
}

TEST_F(Services, AStaleCopyOfAnEarlierFailureDoesNotBlockTheLogo)
{
    const QString chemin = Logo(600, 300);
    // Unlike the folder of the previous test, a plain leftover file can be replaced. QFile::rename
    // refuses an existing target, so such a file matters to any code that renames through it.
    QFile stale(dossier() + QStringLiteral("logo.$$$"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_TRUE(ChargerLogo(chemin, 150, 300));
    EXPECT_EQ(TailleFichier(chemin), QSize(150, 75));
    EXPECT_FALSE(stale.exists());
}

TEST_F(Services, ResamplingFollowsTheFixedPointBilinearRule)
{
    QImage source(2, 1, QImage::Format_RGB888);
    // Both pixels have the same blue, so the result must be 10 everywhere; weights that did not
    // add up to one would show there.
    source.setPixelColor(0, 0, QColor(0, 255, 10));
    source.setPixelColor(1, 0, QColor(255, 0, 10));
    QImage cible(4, 1, QImage::Format_RGB888);
    RedimensionnerBitmap(source, cible);
    // Steps of a quarter pixel; the weights of the right pixel round as the rule says, so the
    // last pixel stops short of the right colour.
    const int rouges[] = {0, 63, 127, 191};
    // Results are cut, not rounded: at x = 1 green is 255 * 3/4 = 191.25, giving 191, and red is
    // 63.75, giving 63. Red and green thus add up to 254 there, not 255.
    const int verts[] = {255, 191, 127, 63};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(cible.pixelColor(x, 0).red(), rouges[x]) << x;
        EXPECT_EQ(cible.pixelColor(x, 0).green(), verts[x]) << x;
        EXPECT_EQ(cible.pixelColor(x, 0).blue(), 10) << x;
    }
}

TEST_F(Services, ResamplingToTheSameSizeIsAnExactCopy)
{
    // A row of 37 pixels takes 111 bytes, which QImage pads to 112, so code that ignored the row
    // padding would shift the lines.
    QImage source(37, 23, QImage::Format_RGB888);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixelColor(x, y, QColor((x * 7) % 256, (y * 11) % 256, (x * y) % 256));
    // The target starts in another format on purpose: the function has to bring it to RGB888, and
    // the image comparison below looks at format as well as pixels.
    QImage cible(37, 23, QImage::Format_RGB32);
    RedimensionnerBitmap(source, cible);
    EXPECT_EQ(cible.format(), QImage::Format_RGB888);
    EXPECT_EQ(cible, source);
}

TEST_F(Services, TextSizeExpandsTabsAndCountsLines)
{
    QFont police(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the measures independent of the screen resolution.
    police.setPixelSize(14);
    QSize a, aa, ab, aTabB, deuxLignes, une, defaut, parDefaut;
    TailleTexte(QStringLiteral("a\tb"), &police, aTabB);
    TailleTexte(QStringLiteral("aa\tb"), &police, aa);
    TailleTexte(QStringLiteral("ab"), &police, ab);
    TailleTexte(QStringLiteral("a"), &police, a);
    TailleTexte(QStringLiteral("Fax :\nTél. :"), &police, deuxLignes);
    TailleTexte(QStringLiteral("Fax :"), &police, une);
    const int tabulation = 8 * QFontMetrics(police).averageCharWidth();
    // The tab runs to the next stop: one or two letters before it end at the same place.
    EXPECT_EQ(aTabB.width(), aa.width());
    // The b starts at the stop, so the width is at least the stop and exceeds it by less than the
    // width of "ab".
    EXPECT_GE(aTabB.width(), tabulation);
    EXPECT_LT(aTabB.width(), tabulation + ab.width());
    EXPECT_EQ(aTabB.height(), a.height());
    // Line heights are fractional: two lines round to twice one, give or take a pixel.
    EXPECT_NEAR(deuxLignes.height(), 2 * une.height(), 1);
    // A null font must measure like the application's font.
    TailleTexte(QStringLiteral("Fax :"), nullptr, defaut);
    const QFont policeParDefaut = QGuiApplication::font();
    TailleTexte(QStringLiteral("Fax :"), &policeParDefaut, parDefaut);
    EXPECT_EQ(defaut, parDefaut);
    // Two empty sizes would also be equal, so the width has to be shown to be real.
    EXPECT_GT(defaut.width(), 0);
}
