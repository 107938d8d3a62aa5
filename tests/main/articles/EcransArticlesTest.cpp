// The article list, the article card and the tariff window, driven by their
// controls offscreen on a copy of the template database.
#include "ArticlesFixture.h"
#include "ColonnesGrille.h"
#include "EditionsArticlesPDF.h"
#include "FAjoutModArticles_2.h"
#include "FArtTarif.h"
#include "FArticles.h"
#include "Globales.h"
#include "Grille.h"
#include "ImprimanteCourante.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "RegistreRempli.h"
#include "UClassesParam.h"
#include "VclDerivControles.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPrinter>
#include <QStackedWidget>
#include <QTest>

namespace {

using Kind = ScriptedMessages::Kind;

// Shows the article list window and works it through its buttons, then checks the database, the
// data module and the recorded messages. Most tests insert their rows first, call ouvrir, and act
// on liste. A modal window is handled by a callback queued with OnNextModal before the click that
// opens it, because that click returns only once the window has closed. MdArticles is the data
// module that the windows and the tests share; the tests that show a card without the list install
// their own and reset the pointer at the end.
struct EcransArticles : ArticlesFixture {
    // Stays null in the tests that build a card without the list, which is why TearDown checks it
    // before closing.
    TFrmArticles* liste = nullptr;

    void ouvrir()
    {
        liste = new TFrmArticles;
        liste->show();
    }
    void TearDown() override
    {
        // The list is closed before the base fixture takes down what it set up, so the closing
        // window still finds it in place.
        if (liste)
            liste->close();
        ArticlesFixture::TearDown();
    }
    // A green picture of that width, in a file of the test's HOME.
    QString photo(int Largeur)
    {
        // The width is part of the name, so one test can hold several pictures: photo(40) and
        // photo(300) write photo40.png and photo300.png.
        const QString source = home.path() + QStringLiteral("/photo%1.png").arg(Largeur);
        // The height is two thirds of the width in whole pixels: 300 gives 200, and 40 gives 26.
        QImage image(Largeur, Largeur * 2 / 3, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(source));
        return source;
    }
    // A new article card loads the picture, then is saved under Code, or
    // cancelled when Code is empty; gives the picture's path the card held.
    QString nouvelArticleAvecImage(const QString& Source, const QString& Code)
    {
        QString chemin;
        // Queued before BtnNouveau is clicked. The captures by reference hold because the callback
        // runs inside that click, while this method is still on the stack.
        OnNextModal([&](QWidget* fenetre) {
            auto* carte = static_cast<TFrmAjoutModArticles_2*>(fenetre);
            // Stands in for the file choice, so BtnCharger receives the path without a dialog of
            // its own to answer.
            carte->ChoisirImage = [&] { return Source; };
            carte->BtnCharger->click();
            // Read straight after the loading and before a code is typed, so the caller gets the
            // provisional path even when the card is saved afterwards.
            chemin = MdArticles->TblArticles.FieldByName(QStringLiteral("ART_CHEM_IMAGE")).AsString();
            if (Code.isEmpty()) {
                carte->BtnAnnuler->click();
                return;
            }
            TypeText(carte->EdArtCode, Code, AfterTyping::Enter);
            TypeText(carte->EdLibCourt, QStringLiteral("Brouette"), AfterTyping::Enter);
            // This helper enters no tariff. With the box left as it is, a save is refused for want
            // of one, as AnArticleIsCreatedWithItsTariff shows.
            carte->CbxArtFacturable->click();
            carte->BtnEnregistrer->click();
        });
        liste->BtnNouveau->click();
        return chemin;
    }
    // Gives one entry per row of the list, not per article: an article with three tariffs appears
    // three times.
    QStringList codes()
    {
        QStringList resultat;
        TDataSet& ds = MdArticles->QrListeArticles;
        // RecordCount is a count while WithRecord takes an index from 0, hence i - 1: two records
        // are read as 0 and 1.
        for (int i = 1; i <= ds.RecordCount(); ++i)
            ds.WithRecord(i - 1, [&] { resultat << ds.FieldByName(QStringLiteral("ART_CODE")).AsString(); });
        return resultat;
    }
};

TEST_F(EcransArticles, AnEmptyListOnlyAllowsACreation)
{
    ouvrir();
    EXPECT_TRUE(liste->BtnNouveau->isEnabled());
    for (QPushButton* b : {liste->BtnModifier, liste->BtnSupprimer, liste->BtnActiver, liste->BtnDupliquer, liste->BtnModifierCodeArt})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The action is checked apart from its button, since it can be triggered without it.
    EXPECT_FALSE(liste->ActSupprimer->isEnabled());
}

TEST_F(EcransArticles, TheColumnsTakeTheWidthsOfTheLayoutAndGrowForALongText)
{
    // Two tariffs make two rows in the list, the size asserted before the widths are compared.
    article(QStringLiteral("HUILE"), QStringLiteral("Huile d'olive vierge extra de Provence, bouteille de 75 cl"), 2);
    sql(QStringLiteral("UPDATE ARTICLES SET FAMILLE = 'EPICFIN', SOUS_FAMILLE = 'HUILVIN'"));
    sql(QStringLiteral("UPDATE ART_TARIF SET ART_TAR_LIB = 'Tarif des professionnels de la restauration' WHERE ART_TAR_ID = 2"));
    const QStringList titres = {QStringLiteral("Famille"), QStringLiteral("Sous-Famille"), QStringLiteral("Référence"), QStringLiteral("Libellé"),
        QStringLiteral("Tarif"), QStringLiteral("Achat (HT)"), QStringLiteral("Marge (%)"), QStringLiteral("Vente (HT)"),
        QStringLiteral("Cotisations"), QStringLiteral("Net")};
    // A width of 0 stands for a column the settings hide, and the others share the room it leaves.
    // Hiding the family (66) gives 22 to each of the next three text columns: 116 becomes 138, 120
    // becomes 142, 106 becomes 128. With both hidden, the five amount columns also gain 11 each,
    // as 79 to 90. The total stays at 893 or 894.
    const struct {
        bool familles, sousFamilles;
        std::vector<int> largeurs;
    } dispositions[] = {
        {true, true, {66, 90, 116, 120, 106, 79, 79, 94, 64, 79}},
        {false, true, {0, 90, 138, 142, 128, 79, 79, 94, 64, 79}},
        {true, false, {66, 0, 145, 154, 134, 79, 79, 94, 64, 79}},
        {false, false, {0, 0, 150, 154, 140, 90, 90, 105, 75, 90}},
    };
    ouvrir();
    for (const auto& d : dispositions) {
        // Names the failing layout by its two flags: "10" is the one with families and without
        // sub-families.
        SCOPED_TRACE(std::to_string(d.familles) + std::to_string(d.sousFamilles));
        // The layout is that of the settings at each showing.
        liste->hide();
        ParamGeneraux->SetFamille(d.familles);
        ParamGeneraux->SetSousFamille(d.sousFamilles);
        liste->show();
        // Stops here if the rows are not listed, since widths that should grow for a long text
        // mean nothing on an empty grid.
        ASSERT_EQ(codes().size(), 2);
        std::vector<ColonneAttendue> colonnes;
        // titres and largeurs are matched by position, so a column added to one needs its entry at
        // the same place in the other.
        for (int c = 0; c < titres.size(); ++c)
            colonnes.push_back({titres[c], d.largeurs[c]});
        VerifierColonnes(*liste->DbgArticle, colonnes);
    }
}

TEST_F(EcransArticles, SearchActivationDeletionAndDuplication)
{
    article(QStringLiteral("HUILE"), QStringLiteral("L'huile d'olive"), 3);
    article(QStringLiteral("SEL"), QStringLiteral("Sel fin"));
    // Stored as inactive, so it is missing from the first listing: three rows for HUILE and one
    // for SEL.
    article(QStringLiteral("VIEUX"), QStringLiteral("Ancien"), 1, QStringLiteral("F"));
    ouvrir();
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("HUILE"), QStringLiteral("HUILE"), QStringLiteral("HUILE"), QStringLiteral("SEL")}));

    // The search has to ignore case, as the label starts with a capital L, and has to take the
    // apostrophe as text and not as the end of an SQL string.
    TypeText(liste->EdRechLib, QStringLiteral("l'huile"), AfterTyping::Enter);
    EXPECT_EQ(codes().size(), 3);
    EXPECT_EQ(MdArticles->QrListeArticles.FieldByName(QStringLiteral("ART_TAR_LIB")).AsString(), QStringLiteral("Tarif 1"));
    liste->EdRechLib->clear();
    // Button 0 lists the inactive articles too, 3 + 1 + 1 = 5 rows. Button 1 goes back to the
    // active ones, without which SEL would still be listed after its deactivation below.
    liste->ChoixActifs->button(0)->click();
    EXPECT_EQ(codes().size(), 5);
    liste->ChoixActifs->button(1)->click();

    // The buttons act on the current record of QrListeArticles, so SEL has to be made current
    // before the click.
    ASSERT_TRUE(MdArticles->QrListeArticles.Locate(QStringLiteral("ART_CODE"), QStringLiteral("SEL")));
    liste->BtnActiver->click();
    EXPECT_FALSE(codes().contains(QStringLiteral("SEL")));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ACTIF FROM ARTICLES WHERE ART_CODE = 'SEL'")).toString(), QStringLiteral("F"));

    // A document line that carries the code makes HUILE an article in use, which is what the
    // deletion must refuse.
    sql(QStringLiteral("INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, ART_CODE) "
                       "VALUES ('FA1', 'FA', 1, 1, 'HUILE')"));
    // SEL has left the list, so the first record is a HUILE row, the target of both the deletion
    // and the duplication.
    MdArticles->QrListeArticles.First();
    liste->BtnSupprimer->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Cet article est utilisé dans l'application (Vuvovuda - Rarod "
                                   "- Bon de commande - Avoirs), <B>suppression impossible</B>")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ARTICLES WHERE ART_CODE = 'HUILE'")).toInt(), 1);

    // Drops the deletion's refusal, so that the errors compared after the duplication are only
    // those of the code dialog.
    messages.clear();
    OnNextModal([&](QWidget* dialogue) {
        EXPECT_EQ(Control<QLabel>(dialogue, "LblCodeArtInit")->text(), QStringLiteral("HUILE"));
        auto* code = Control<QLineEdit>(dialogue, "EdCodeArt");
        // Enter validates as the button does.
        for (const char* refuse : {"A/B", "HUILE", "   "}) {
            code->clear();
            QTest::keyClicks(code, QString::fromLatin1(refuse));
            Control<QPushButton>(dialogue, "BtnOk")->click();
        }
        code->clear();
        QTest::keyClicks(code, QStringLiteral("HUILE2"));
        QTest::keyClick(code, Qt::Key_Return);
    });
    liste->BtnDupliquer->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("La saisie des caractères '/' ou '\\' est "
                                    "interdite, veuillez modifier votre saisie"),
            QStringLiteral("Un code Article/Prestation identique existe "
                           "déjà, veuillez vérifier votre saisie"),
            QStringLiteral("Le code Article/Prestation est obligatoire, "
                           "veuillez vérifier votre saisie")}));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Votre article a été dupliqué")});
    // The copy takes the tariffs with it: three for HUILE, so three for HUILE2 and three more rows
    // in the list.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ART_TARIF WHERE ART_CODE = 'HUILE2'")).toInt(), 3);
    EXPECT_EQ(codes().count(QStringLiteral("HUILE2")), 3);
}

TEST_F(EcransArticles, AnArticleIsCreatedWithItsTariff)
{
    taux(0);
    ouvrir();
    // Proves that the callback ran; if no card opened, the expectations inside it would be skipped
    // without a failure.
    bool carteVue = false;
    OnNextModal([&](QWidget* fenetre) {
        carteVue = true;
        auto* carte = static_cast<TFrmAjoutModArticles_2*>(fenetre);
        EXPECT_TRUE(carte->EdArtCode->text().isEmpty());
        // The record already holds a provisional code while the field shows nothing, so the user
        // never has to erase it.
        EXPECT_EQ(MdArticles->TblArticles.FieldByName(QStringLiteral("ART_CODE")).AsString(), QStringLiteral("TEMPO_9999"));
        TypeText(carte->EdArtCode, QStringLiteral("PERC"), AfterTyping::Enter);
        TypeText(carte->EdLibCourt, QStringLiteral("Perceuse"), AfterTyping::Enter);
        // The first save is refused and the card stays open on its tariff page, which lets the
        // same callback go on and add the tariff.
        carte->BtnEnregistrer->click();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous devez renseigner au moins un tarif")});
        EXPECT_EQ(carte->AdvPrincipale->currentIndex(), int(TFrmAjoutModArticles_2::AdvTarif));

        // Queued from inside the card's callback because the tariff window opens on top of the
        // card, during the click on BtnNouveau.
        OnNextModal([&](QWidget* tarif) {
            TypeText(Control<QLineEdit>(tarif, "EdLibCourt"), QStringLiteral("Public"), AfterTyping::Enter);
            TypeText(Control<QLineEdit>(tarif, "EdPrixRevient"), QStringLiteral("100"), AfterTyping::Enter);
            TypeText(Control<QLineEdit>(tarif, "EdMargeBrute"), QStringLiteral("30"), AfterTyping::Enter);
            // A cost of 100 with a gross margin of 30 gives 130, shown with two decimals and a
            // comma as soon as Enter leaves the margin.
            EXPECT_EQ(Control<QLineEdit>(tarif, "EdPrixBrut")->text(), QStringLiteral("130,00"));
            EXPECT_EQ(Control<QLabel>(tarif, "LblMargeNette")->styleSheet(), QStringLiteral("color: #009D4F;"));
            Control<QPushButton>(tarif, "BtnEnregistrer")->click();
        });
        carte->BtnNouveau->click();
        // The change button works only with a tariff to act on, so this shows that the card has
        // taken the new one before the second save.
        EXPECT_TRUE(carte->BtnModifier->isEnabled());
        carte->BtnEnregistrer->click();
    });
    liste->BtnNouveau->click();
    EXPECT_TRUE(carteVue);
    EXPECT_EQ(valeur(QStringLiteral("SELECT ART_LIBCOURT FROM ARTICLES WHERE ART_CODE = 'PERC'")).toString(), QStringLiteral("Perceuse"));
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT ART_PRIX_BRUT FROM ART_TARIF WHERE ART_CODE = 'PERC'")).toDouble(), 130);
    EXPECT_EQ(codes(), QStringList{QStringLiteral("PERC")});
}

TEST_F(EcransArticles, AFreeTariffWithASinglePurchasePrice)
{
    // With a single purchase price, the tariff window hides its own cost field and shows the
    // article's price in a label instead.
    ParamGeneraux->SetArtPuUnique(true);
    taux(0);
    article(QStringLiteral("CAFE"), QStringLiteral("Café"));
    ouvrir();
    OnNextModal([&](QWidget* fenetre) {
        auto* carte = static_cast<TFrmAjoutModArticles_2*>(fenetre);
        // The card is opened on a stored article, so the code that identifies it is locked, and so
        // is its kind.
        EXPECT_FALSE(carte->EdArtCode->isEnabled());
        EXPECT_EQ(carte->EdArtCode->text(), QStringLiteral("CAFE"));
        EXPECT_FALSE(carte->EdTypeArt->isEnabled());
        OnNextModal([&](QWidget* tarif) {
            // isVisibleTo answers for the control within its window, whatever the visibility of
            // the window itself.
            EXPECT_FALSE(Control<QLineEdit>(tarif, "EdPrixRevient")->isVisibleTo(tarif));
            EXPECT_TRUE(Control<QLabel>(tarif, "EdArtPU")->isVisibleTo(tarif));
            // Ticking the box sets the price to 0 at once and locks it. The net margin then turns
            // red, and the save asks for a confirmation.
            Control<QCheckBox>(tarif, "CbxGratuit")->click();
            EXPECT_FALSE(Control<QLineEdit>(tarif, "EdPrixBrut")->isEnabled());
            EXPECT_DOUBLE_EQ(MdArticles->TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_BRUT")).AsFloat(), 0);
            EXPECT_EQ(Control<QLabel>(tarif, "LblMargeNette")->styleSheet(), QStringLiteral("color: red;"));
            messages.answer(true); // the net margin is negative
            Control<QPushButton>(tarif, "BtnEnregistrer")->click();
        });
        carte->BtnModifier->click();
        carte->BtnEnregistrer->click();
    });
    liste->BtnModifier->click();
    EXPECT_EQ(valeur(QStringLiteral("SELECT MNT_A_ZERO FROM ART_TARIF WHERE ART_CODE = 'CAFE'")).toString(), QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT ART_PRIX_BRUT FROM ART_TARIF WHERE ART_CODE = 'CAFE'")).toDouble(), 0);
}

TEST_F(EcransArticles, TheCardControlsFollowTheKind)
{
    TMdArticles md;
    // The card works on this pointer. md lives on the stack, so the pointer is put back to null
    // before the test ends.
    MdArticles = &md;
    // Neighbouring rows isolate one cause each. The two "Services" rows with activity 3 differ by
    // servPers, and only intervenant follows it. The two with servPers "F" differ by the activity,
    // 3 or 1, and only typeModifiable follows it.
    const struct {
        const char* type;
        const char* servPers;
        int activite;
        bool ecoPart, stock, facturable, servPersCoche, intervenant, typeModifiable;
    } cas[] = {
        {"Biens", "F", 0, true, true, true, false, false, false},
        {"Services", "T", 3, false, false, false, true, true, false},
        {"Services", "F", 3, false, false, false, true, false, false},
        {"Services", "F", 1, false, false, false, true, false, true},
        {"", "F", 1, false, false, true, false, false, true},
    };
    article(QStringLiteral("X"), QStringLiteral("Article"));
    for (const auto& c : cas) {
        sql(QStringLiteral("UPDATE ARTICLES SET TYPE_ART = :T, SERV_PERS = :S"),
            {{QStringLiteral("T"), QString::fromLatin1(c.type)}, {QStringLiteral("S"), QString::fromLatin1(c.servPers)}});
        Entreprise->SetActivite(c.activite);
        // Opened again at each turn, after the SQL update, so that the card shows the values of
        // this case and not those of the previous one.
        md.OuvrirArticle(QStringLiteral("X"));
        md.TblArticles.Edit();
        auto* carte = new TFrmAjoutModArticles_2(nullptr, 0, QString(), QString());
        carte->show();
        // Joined into a label for the failures, such as "ServicesT3".
        const std::string cle = std::string(c.type) + c.servPers + std::to_string(c.activite);
        EXPECT_EQ(carte->EdEcoPart->isEnabled(), c.ecoPart) << cle;
        EXPECT_EQ(carte->CbxStock->isEnabled(), c.stock) << cle;
        EXPECT_EQ(carte->CbxArtFacturable->isVisibleTo(carte), c.facturable) << cle;
        EXPECT_EQ(carte->CbxServPers->isEnabled(), c.servPersCoche) << cle;
        EXPECT_EQ(carte->EdIntervenant->isEnabled(), c.intervenant) << cle;
        EXPECT_EQ(carte->EdTypeArt->isEnabled(), c.typeModifiable) << cle;
        carte->close();
        // The record was put in edition before the card was shown, so closing the card must also
        // end that edition; otherwise the next turn would start on a table still being edited.
        EXPECT_EQ(md.TblArticles.State(), dsBrowse) << cle;
    }
    MdArticles = nullptr;
}

TEST_F(EcransArticles, ThePlusBesideTheSupplierOffersTheSupplierItAdded)
{
    const TRegistreRempli registre;
    TMdArticles md;
    MdArticles = &md;
    article(QStringLiteral("X"), QStringLiteral("Article"));
    md.OuvrirArticle(QStringLiteral("X"));
    md.TblArticles.Edit();
    auto* carte = new TFrmAjoutModArticles_2(nullptr, 0, QString(), QString());
    carte->show();
    // Stays empty if no window opens, and the comparison after the click then fails.
    QString entree;
    // The card's own save is the suppliers' business: here the row is written as it would be.
    OnNextModal([&](QWidget* e) {
        entree = e->objectName();
        sql(QStringLiteral("INSERT INTO FOURNISSEUR (FOU_CODE, COD_CIV, FOU_RAISOC) VALUES ('0000004', 'SARL', 'Scierie Martin')"));
        sql(QStringLiteral("INSERT INTO FOU_ADR (FOU_CODE, FOU_VILLE) VALUES ('0000004', 'ANNECY')"));
        // The window is rejected, so the card cannot count on an accepted result: it has to read
        // the suppliers again to find the new one.
        static_cast<QDialog*>(e)->reject();
    });
    carte->BtnAjoutFour->click();
    EXPECT_EQ(entree, QStringLiteral("FrmAjoutModFour"));
    // findData gives -1 for a missing entry, so 0 or more means that the supplier is now offered.
    EXPECT_GE(carte->EdFournisseur->findData(QStringLiteral("0000004")), 0);
    // The new supplier is offered but not chosen: the article's field stays empty and the focus
    // goes to the list for the user to decide.
    EXPECT_TRUE(md.TblArticles.FieldByName(QStringLiteral("FOU_CODE")).AsString().isEmpty());
    EXPECT_EQ(carte->focusWidget(), carte->EdFournisseur);
    carte->close();
    MdArticles = nullptr;
}

TEST_F(EcransArticles, ThePictureOfANewArticleIsNamedAfterItsCodeWhenSaved)
{
    const QString source = photo(300);
    ouvrir();
    // The same picture goes through two new cards, the first cancelled. Both start from the same
    // provisional code, so the names must differ by what follows it.
    const QString annulee = nouvelArticleAvecImage(source, QString());
    const QString provisoire = nouvelArticleAvecImage(source, QStringLiteral("B2"));
    EXPECT_NE(annulee, provisoire);
    EXPECT_TRUE(provisoire.contains(QStringLiteral("TEMPO_9999_")));
    const QString definitif = TFrmAjoutModArticles_2::DossierImages() + QStringLiteral("B2.jpg");
    EXPECT_EQ(valeur(QStringLiteral("SELECT ART_CHEM_IMAGE FROM ARTICLES WHERE ART_CODE = 'B2'")).toString(), definitif);
    // Saving moves the picture to its final name and must not leave the provisional file behind.
    EXPECT_FALSE(QFileInfo::exists(provisoire));
    QImage enregistree(definitif);
    // The source is 300 wide and stored at 150. It was a PNG, so the format read from the file
    // shows a real conversion and not just a new extension.
    EXPECT_EQ(enregistree.width(), 150);
    EXPECT_EQ(QImageReader(definitif).format(), QByteArray("jpeg"));
}

TEST_F(EcransArticles, ThePictureOfACodeWithAPathStaysInThePicturesFolder)
{
    const QString dossier = TFrmAjoutModArticles_2::DossierImages();
    ASSERT_TRUE(QDir().mkpath(dossier));
    // A picture already under the name the code gives is replaced whole.
    const QString cible = dossier + QStringLiteral("_.-B2.jpg");
    // This file is 40 wide, so the width of 150 checked at the end can only come from the new
    // picture.
    ASSERT_TRUE(QFile::copy(photo(40), cible));
    ouvrir();
    nouvelArticleAvecImage(photo(300), QStringLiteral("../B2"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ART_CHEM_IMAGE FROM ARTICLES WHERE ART_CODE = '../B2'")).toString(), cible);
    EXPECT_EQ(QImage(cible).width(), 150);
    // dossier ends with a slash, so dir() is the pictures folder itself and this path is B2.jpg in
    // its parent, where the raw code would have led.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(dossier).dir().filePath(QStringLiteral("../B2.jpg"))));
    // A single file also rules out a provisional picture left beside the final one.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), QStringList{QStringLiteral("_.-B2.jpg")});
}

} // namespace

TEST_F(EcransArticles, PrintingTheSheetThroughThePreviewAndTheListDirectly)
{
    article(QStringLiteral("HUILE"), QStringLiteral("L'huile d'olive"), 2);
    article(QStringLiteral("SEL"), QStringLiteral("Sel fin"));
    article(QStringLiteral("VIEUX"), QStringLiteral("Ancien"), 1, QStringLiteral("F"));
    const TRegistreRempli registre;
    DefinirEditionsArticlesPDF();
    const QString resultats = home.path() + QStringLiteral("/Résultats/");
    // The PDF name is appended to this path as it is, hence the final slash. The accent checks
    // that such a folder works.
    Chemins->SetChemResultat(resultats);
    ouvrir();
    const QString question = QStringLiteral("Voulez-vous imprimer l'article sélectionné dans le tableau (cliquez sur \"Oui\") ou la liste "
                                            "de tous les articles (cliquez sur \"Non\")");

    // "Oui": the selected article, previewed, then written as a PDF file from the preview.
    ASSERT_TRUE(MdArticles->QrListeArticles.Locate(QStringLiteral("ART_CODE"), QStringLiteral("SEL")));
    messages.answer(true);
    // Two windows follow one another during the click: the print choice, waited for by its name,
    // then the preview. Their callbacks are queued in that order.
    OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* choix) {
        ClickButton(choix, QStringLiteral("RgChoixImpression1"));
        ClickButton(choix, QStringLiteral("BtnValider"));
    });
    OnNextModal([](QWidget* apercu) {
        EXPECT_EQ(apercu->windowTitle(), QStringLiteral("Prévisualisation - page 1/1"));
        ClickButton(apercu, QStringLiteral("BtnPdf"));
        // Closes the preview; until then the click on BtnImprimer does not return.
        PressKey(apercu, Qt::Key_Escape);
    });
    liste->BtnImprimer->click();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).value(0), question);
    const QString fiche = resultats + QStringLiteral("Fiche Article - SEL.pdf");
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("La génération du fichier ") + fiche + QStringLiteral(" a été effectué")});
    const QString texteFiche = PdfTexte(PdfVerifie(fiche));
    EXPECT_TRUE(texteFiche.contains(QStringLiteral("FICHE ARTICLE")));
    EXPECT_TRUE(texteFiche.contains(QStringLiteral("Sel fin")));
    EXPECT_FALSE(texteFiche.contains(QStringLiteral("HUILE")));

    // "Non": the active articles with their tariffs, straight to the current printer.
    messages.clear();
    messages.answer(false);
    const QString papier = home.path() + QStringLiteral("/papier.pdf");
    NombrePagesDocument = 7; // the count of an earlier print
    OnNextModal(QStringLiteral("FrmImpAper"), [&](QWidget* choix) {
        // The current printer is sent to a file before the choice is validated, so the direct
        // print can be read back as text.
        ImprimanteCourante().setOutputFileName(papier);
        ClickButton(choix, QStringLiteral("RgChoixImpression0"));
        ClickButton(choix, QStringLiteral("BtnValider"));
    });
    liste->BtnImprimer->click();
    const QString texteListe = PdfTexte(PdfVerifie(papier));
    EXPECT_TRUE(texteListe.contains(QStringLiteral("LISTE DES ARTICLES/PRESTATIONS")));
    // One per tariff of the article. The count is case-sensitive, so the label "L'huile d'olive"
    // adds nothing to it.
    EXPECT_EQ(texteListe.count(QStringLiteral("HUILE")), 2);
    EXPECT_TRUE(texteListe.contains(QStringLiteral("SEL")));
    EXPECT_FALSE(texteListe.contains(QStringLiteral("VIEUX")));
    // The footer prints the page and its total, whatever the count an earlier print left.
    EXPECT_TRUE(QString(texteListe).remove(QLatin1Char(' ')).contains(QStringLiteral("Pagen°1/1")));

    // Cancelling the print choice prints nothing.
    messages.clear();
    messages.answer(false);
    // The earlier print left this file and the printer still points to it, so without the removal
    // the last check would find the old one.
    QFile::remove(papier);
    OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* choix) { ClickButton(choix, QStringLiteral("BtnAnnuler")); });
    liste->BtnImprimer->click();
    EXPECT_FALSE(QFile::exists(papier));
    // The output file was set on the shared current printer and would otherwise stay in force for
    // later tests.
    RetablirImprimanteParDefaut();
}
