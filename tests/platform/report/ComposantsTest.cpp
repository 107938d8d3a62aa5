// The components as a layout sets them and as they print: texts fitted to their caption, words
// wrapped in their box, data texts read from the current record, pictures sized to themselves,
// names unique in a report.
#include "Formes.h"
#include "ImpressionQt.h"
#include "Lignes.h"
#include "RapportEssai.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TComposantImprime PremiereImpression(const TQuickRep& Rapport, const QString& Nom)
{
    const std::vector<TComposantImprime> impressions = Rapport.Releve().Impressions(Nom);
    if (impressions.empty()) {
        ADD_FAILURE() << "Jamais imprimé : " << Nom.toStdString() << "\n" << Rapport.Releve().Texte().toStdString();
        return {};
    }
    return impressions.front();
}

QFont Tahoma(int Points, bool Gras = false)
{
    return QFont(QStringLiteral("Tahoma"), Points, Gras ? QFont::Bold : QFont::Normal);
}

} // namespace

TEST(Composants, TahomaAndArialMeasureAsLiberationSansTheFontThatDrawsThem)
{
    const QString texte = QStringLiteral("Récapitulatif 1 234,56 €");
    for (int points : {6, 9, 17}) {
        const QSize liberation = TailleTexteImprime(texte, QFont(QStringLiteral("Liberation Sans"), points));
        EXPECT_EQ(TailleTexteImprime(texte, Tahoma(points)), liberation) << points;
        EXPECT_EQ(TailleTexteImprime(texte, QFont(QStringLiteral("Arial"), points)), liberation) << points;
        EXPECT_NE(TailleTexteImprime(texte, QFont(QStringLiteral("DejaVu Sans"), points)), liberation) << points;
    }
    const QSize une = TailleTexteImprime(QStringLiteral("Fax : "), Tahoma(8));
    EXPECT_GT(une.width(), TailleTexteImprime(QStringLiteral("Fax :"), Tahoma(8)).width()); // the trailing blank counts
    const QSize deux = TailleTexteImprime(QStringLiteral("Fax : \nTéléphone : "), Tahoma(8));
    EXPECT_EQ(deux.width(), TailleTexteImprime(QStringLiteral("Téléphone : "), Tahoma(8)).width());
    EXPECT_GE(deux.height(), 2 * une.height() - 1);
}

TEST(Composants, LabelThatFitsItsTextTakesItsWidthAtOnceAndKeepsItsLeftEdge)
{
    struct Cas {
        const char* legende;
        QFont police;
    };
    const Cas cas[] = {{"FACTURE", Tahoma(17, true)}, {"Commentaire ", Tahoma(9, true)}, {"Page ", Tahoma(6)}, {"", Tahoma(9)}};
    for (const Cas& c : cas) {
        auto lignes = CreerLignes({});
        TRapportEssai essai(*lignes);
        TQRLabel& label = essai.Entete.Ajouter<TQRLabel>(QStringLiteral("LblEssai"));
        label.SetBounds(200, 40, 500, 16);
        label.SetFont(c.police);
        label.SetAutoSize(true);
        label.SetCaption(QString::fromUtf8(c.legende));
        const int ajustee = TailleTexteImprime(QString::fromUtf8(c.legende), c.police).width();
        EXPECT_EQ(label.Width, ajustee) << c.legende;
        EXPECT_EQ(label.Left, 200);
        EXPECT_EQ(label.Height, 16);
        essai.Preparer();
        EXPECT_EQ(PremiereImpression(essai.Rapport, "LblEssai").Geometrie, QRect(200, 40, ajustee, 16)) << c.legende;
    }
}

TEST(Composants, WidthSetAfterFittingHoldsUntilTheCaptionOrTheFontChanges)
{
    auto lignes = CreerLignes({});
    TRapportEssai essai(*lignes);
    TQRLabel& label = essai.Entete.Ajouter<TQRLabel>(QStringLiteral("LblCommentaire"));
    label.SetFont(Tahoma(9, true));
    label.SetAutoSize(true);
    label.SetCaption(QStringLiteral("Commentaire "));
    const int ajustee = label.Width;
    label.Width = 80;
    essai.Preparer();
    EXPECT_EQ(PremiereImpression(essai.Rapport, "LblCommentaire").Geometrie.width(), 80);
    label.SetFontSize(12);
    EXPECT_GT(label.Width, ajustee);
    label.Width = 80;
    label.SetCaption(QStringLiteral("Commentaire "));
    EXPECT_EQ(label.Width, TailleTexteImprime(QStringLiteral("Commentaire "), label.Font()).width());
}

TEST(Composants, WordWrapBreaksTheTextIntoLinesThatFitTheBox)
{
    const QString texte = QStringLiteral("Taux pénalités de retard applicables");
    struct Cas {
        bool retour;
        int largeur;
        int lignes;
    };
    const Cas cas[] = {{false, 80, 1}, {true, 80, 3}, {true, 400, 1}};
    for (const Cas& c : cas) {
        auto lignes = CreerLignes({});
        TRapportEssai essai(*lignes);
        TQRLabel& label = essai.Resume.Ajouter<TQRLabel>(QStringLiteral("LblNlTauxPen"));
        label.SetBounds(13, 65, c.largeur, 40);
        label.SetFont(Tahoma(9));
        label.WordWrap = c.retour;
        label.SetCaption(texte);
        essai.Preparer();
        const TComposantImprime imprime = PremiereImpression(essai.Rapport, "LblNlTauxPen");
        const QStringList imprimees = imprime.Texte.split(QLatin1Char('\n'));
        EXPECT_EQ(imprimees.join(QLatin1Char(' ')), texte);
        ASSERT_GE(imprimees.size(), c.lignes) << imprime.Texte.toStdString();
        if (c.retour) {
            EXPECT_EQ(imprimees.size(), c.lignes) << imprime.Texte.toStdString();
            for (const QString& ligne : imprimees)
                EXPECT_LE(TailleTexteImprime(ligne, label.Font()).width(), c.largeur) << ligne.toStdString();
        }
        EXPECT_EQ(imprime.Geometrie.size(), QSize(c.largeur, 40));
    }
}

TEST(Composants, DataTextPrintsTheFieldsDisplayTextOfEachRecordThroughItsPrintHook)
{
    auto lignes = CreerLignes({{"A", "Pose", {}, {}}, {"A", "Fourniture de carrelage", {}, {}}, {"A", "Remise", {}, {}}});
    lignes->FieldByName(QStringLiteral("DESIGNATION")).OnGetText = [](TField& Sender, QString& Texte, bool) { Texte = Sender.AsString().toUpper(); };
    TRapportEssai essai(*lignes);
    TQRDBText& texte = *essai.Rapport.Composant<TQRDBText>(QStringLiteral("ArtDesignation"));
    texte.SetAutoSize(true);
    texte.OnPrint = [&](TQRDBText& Sender, QString& Valeur) {
        EXPECT_EQ(&Sender, &texte);
        if (Valeur == QLatin1String("REMISE"))
            Valeur = QStringLiteral("10,00%");
    };
    essai.Preparer();
    const std::vector<TComposantImprime> impressions = essai.Rapport.Releve().Impressions("ArtDesignation");
    ASSERT_EQ(impressions.size(), 3u);
    const QString attendus[] = {QStringLiteral("POSE"), QStringLiteral("FOURNITURE DE CARRELAGE"), QStringLiteral("10,00%")};
    for (size_t i = 0; i < impressions.size(); ++i) {
        EXPECT_EQ(impressions[i].Texte, attendus[i]);
        EXPECT_EQ(impressions[i].Geometrie, QRect(5, 3, TailleTexteImprime(attendus[i], texte.Font()).width(), 17));
    }
    EXPECT_EQ(texte.Width, 430); // the design width stays for the next pass
}

TEST(Composants, DataTextWithItsOwnFormatPrintsItInPlaceOfTheDisplayTextWhichIsNotMade)
{
    auto lignes = CreerLignes({{"A", "Pose", {}, {}}, {"A", "Remise", {}, {}}});
    int affichages = 0;
    lignes->FieldByName(QStringLiteral("DESIGNATION")).OnGetText = [&](TField& Sender, QString& Texte, bool) {
        ++affichages;
        Texte = Sender.AsString();
    };
    TRapportEssai essai(*lignes);
    TQRDBText& texte = *essai.Rapport.Composant<TQRDBText>(QStringLiteral("ArtDesignation"));
    texte.Format = [](const TField& Champ) { return QStringLiteral("« %1 »").arg(Champ.AsString()); };
    texte.OnPrint = [](TQRDBText&, QString& Valeur) {
        if (Valeur == QStringLiteral("« Remise »"))
            Valeur = QStringLiteral("10,00%");
    };
    essai.Preparer();
    std::vector<QString> imprimes;
    for (const TComposantImprime& c : essai.Rapport.Releve().Impressions("ArtDesignation"))
        imprimes.push_back(c.Texte);
    EXPECT_EQ(imprimes, (std::vector<QString>{QStringLiteral("« Pose »"), QStringLiteral("10,00%")}));
    EXPECT_EQ(affichages, 0);
}

TEST(Composants, NamesAreUniqueInAReportAndFoundOnlyAsTheirOwnClass)
{
    auto lignes = CreerLignes({});
    TRapportEssai essai(*lignes);
    EXPECT_THROW(essai.Resume.Ajouter<TQRLabel>(QStringLiteral("ArtDesignation")), std::invalid_argument);
    EXPECT_THROW(essai.Resume.Ajouter<TQRShape>(QStringLiteral("QrBandDetail")), std::invalid_argument);
    EXPECT_THROW(essai.Rapport.AjouterBande(rbDetail, QStringLiteral("QrBandDetail2")), std::invalid_argument);
    EXPECT_THROW(essai.Rapport.AjouterBande(rbChild, QStringLiteral("ChildBand2")), std::invalid_argument);
    EXPECT_THROW(essai.Rapport.Composant<TQRLabel>(QStringLiteral("ArtDesignation")), std::logic_error);
    EXPECT_NE(essai.Rapport.Composant<TQRCustomLabel>(QStringLiteral("ArtDesignation")), nullptr);
    EXPECT_EQ(essai.Rapport.Composant<TQRLabel>(QStringLiteral("LblInconnu")), nullptr);
    EXPECT_EQ(&essai.Rapport.Composant<TQRDBText>(QStringLiteral("ArtDesignation"))->Bande(), &essai.Detail);
    TQRBand& petiteFille = essai.Rapport.AjouterBandeEnfant(essai.Lien, QStringLiteral("ChildBand2"));
    EXPECT_EQ(essai.Rapport.Bande(QStringLiteral("ChildBand2")), &petiteFille);
    EXPECT_EQ(petiteFille.ParentBand(), &essai.Lien);
}

TEST(Composants, ShapesPrintTheirBoxWithTheirBrushAndPen)
{
    auto lignes = CreerLignes({});
    TRapportEssai essai(*lignes);
    TQRShape& fond = essai.Resume.Ajouter<TQRShape>(QStringLiteral("QrPdfTotalBrut"));
    fond.SetBounds(459, 25, 272, 20);
    fond.Brush = QColor(243, 243, 244);
    fond.Pen.setStyle(Qt::NoPen);
    TQRShape& trait = essai.Entete.Ajouter<TQRShape>(QStringLiteral("LigneVerticalImg"));
    trait.SetBounds(21, 7, 1, 65);
    trait.Shape = qrsVertLine;
    trait.Pen.setColor(QColor(115, 115, 115));
    essai.Preparer();
    const TComposantImprime f = PremiereImpression(essai.Rapport, "QrPdfTotalBrut");
    EXPECT_EQ(f.Geometrie, QRect(459, 25, 272, 20));
    EXPECT_EQ(f.CouleurFond, QColor(243, 243, 244));
    EXPECT_FALSE(f.CouleurTexte.isValid());
    const TComposantImprime t = PremiereImpression(essai.Rapport, "LigneVerticalImg");
    EXPECT_EQ(t.Geometrie, QRect(21, 7, 1, 65));
    EXPECT_EQ(t.CouleurTexte, QColor(115, 115, 115));
    EXPECT_FALSE(t.CouleurFond.isValid());
}

TEST(Composants, PictureLoadsJpegAndPngAndSizesItselfToThePicture)
{
    QTemporaryDir dossier;
    QImage image(141, 88, QImage::Format_RGB32);
    image.fill(QColor(28, 193, 240));
    for (const char* format : {"jpg", "png"}) {
        const QString chemin = dossier.filePath(QStringLiteral("logo.") + QLatin1String(format));
        ASSERT_TRUE(image.save(chemin, format));
        auto lignes = CreerLignes({});
        TRapportEssai essai(*lignes);
        TQRImage& logo = essai.Entete.Ajouter<TQRImage>(QStringLiteral("AdvPicture"));
        logo.SetBounds(48, 6, 97, 94);
        logo.AutoSize = true;
        ASSERT_TRUE(logo.LoadFromFile(chemin)) << format;
        EXPECT_EQ(QSize(logo.Width, logo.Height), QSize(141, 88)) << format;
        logo.Left = 40;
        essai.Preparer();
        EXPECT_EQ(PremiereImpression(essai.Rapport, "AdvPicture").Geometrie, QRect(40, 6, 141, 88)) << format;
    }
}

TEST(Composants, MissingOrUnreadablePictureFileLeavesThePictureAsItWas)
{
    QTemporaryDir dossier;
    QFile texte(dossier.filePath(QStringLiteral("logo.jpg")));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("ceci n'est pas une image");
    texte.close();
    auto lignes = CreerLignes({});
    TRapportEssai essai(*lignes);
    TQRImage& logo = essai.Entete.Ajouter<TQRImage>(QStringLiteral("AdvPicture"));
    logo.SetBounds(48, 6, 97, 94);
    logo.AutoSize = true;
    for (const QString& chemin : {texte.fileName(), dossier.filePath(QStringLiteral("absent.jpg"))}) {
        EXPECT_FALSE(logo.LoadFromFile(chemin)) << chemin.toStdString();
        EXPECT_TRUE(logo.Picture().isNull());
        EXPECT_EQ(QSize(logo.Width, logo.Height), QSize(97, 94));
    }
}
