// The entity wizard on the settings module: the duplicate name, the colour identifiers, the logo
// file name, the cancel that drops every unsaved entity, and the deletion checks.
#include "FEntites.h"
#include "LogosEntreprise.h"
#include "ModuleParametrage.h"
#include "ModalDriver.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace {

using Kind = ScriptedMessages::Kind;

// Adds the driving of the modal wizard to the settings module fixture; the tests give their clicks
// and entries as a function.
class Entites : public ModuleParametrage {
protected:
    // Runs the wizard in creation over a new row, with the steps given.
    void Creer(const ModalAction& Etapes)
    {
        // The new row is appended before the wizard is built, since the wizard works on the
        // module's current row.
        md->QrEntites.Append();
        TFrmEntites fenetre(*md, true);
        // The steps are registered before exec, which returns only once the dialog is closed;
        // registered after it, they would come too late.
        OnNextModal(QStringLiteral("FrmEntites"), Etapes);
        fenetre.exec();
    }
};

} // namespace

TEST_F(Entites, AnExistingTradeNameIsRefused)
{
    sql(QStringLiteral("INSERT INTO ENTITE (ENTITE_RAISOC) VALUES ('Durand Boutique')"));
    // Opened again after the direct insert, so that the module reads the new row.
    md->Ouvrir();
    Creer([](QWidget* w) {
        TypeText(w, "EdEntiteRaisoc", QStringLiteral("durand boutique"), AfterTyping::Leave); // other capitals: another name
        TypeText(w, "EdEntiteRaisoc", QStringLiteral("Durand Boutique"), AfterTyping::Leave);
        ClickButton(w, "BtnSuivant");
        // The title is still that of the first step: the duplicate name kept the wizard from
        // moving on.
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Entité"));
        ClickButton(w, "BtnPrec"); // cancels on the first step
    });
    // Two reports for the exact name, which is typed and left, then submitted with BtnSuivant; the
    // lower-case name must add none.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(2, QStringLiteral("Le nom commercial saisi existe déjà, veuillez modifier votre saisie")));
    EXPECT_FALSE(md->QrEntites.UpdatesPending());
}

TEST_F(Entites, PersoGivesEachDocumentItsOwnColour)
{
    Creer([](QWidget* w) {
        TypeText(w, "EdEntiteRaisoc", QStringLiteral("Durand Boutique"), AfterTyping::Leave);
        TypeText(w, "EdEntMail", QStringLiteral("boutique@durand.fr"), AfterTyping::Leave);
        ClickButton(w, "BtnSuivant");
        // The fifth choice is clicked for six document types, the second one for
        // ID_COULEUR_BDC_FOU.
        for (const char* c : {"ID_COULEUR_FACT5", "ID_COULEUR_DEV5", "ID_COULEUR_ACP5", "ID_COULEUR_AAC5", "ID_COULEUR_AAV5", "ID_COULEUR_BDC5",
                 "ID_COULEUR_BDC_FOU2"})
            ClickButton(w, c);
        // With the click above, five presses of BtnSuivant take the wizard from its first step to
        // its end.
        for (int i = 0; i < 4; ++i)
            ClickButton(w, "BtnSuivant");
    });
    ASSERT_TRUE(md->TblEntreprise.State() == dsEdit); // the entity lit the save
    ASSERT_TRUE(Enregistrer()) << Erreurs().join(QLatin1Char('\n')).toStdString();
    // The same fifth choice is stored under a different number for each document, from 5 for
    // ID_COULEUR_FACT to 10 for ID_COULEUR_BDC, whereas the second choice is stored as 2. The 0 of
    // DOC_HEIGHT_FACT is not an expected value: that column is only checked to be positive.
    const std::pair<const char*, int> attendus[] = {{"ID_COULEUR_FACT", 5}, {"ID_COULEUR_DEV", 6}, {"ID_COULEUR_ACP", 7}, {"ID_COULEUR_AAC", 8},
        {"ID_COULEUR_AAV", 9}, {"ID_COULEUR_BDC", 10}, {"ID_COULEUR_BDC_FOU", 2}, {"DOC_HEIGHT_FACT", 0}};
    for (const auto& [colonne, attendu] : attendus) {
        const int lu = valeur(QStringLiteral("SELECT %1 FROM ENTITE").arg(QLatin1String(colonne))).toInt();
        if (QLatin1String(colonne) == QLatin1String("DOC_HEIGHT_FACT"))
            EXPECT_GT(lu, 0) << colonne;
        else
            EXPECT_EQ(lu, attendu) << colonne;
    }
}

TEST_F(Entites, CancellingTheSecondEntityDropsTheFirstOneToo)
{
    Creer([](QWidget* w) {
        TypeText(w, "EdEntiteRaisoc", QStringLiteral("Premiere"), AfterTyping::Leave);
        for (int i = 0; i < 5; ++i)
            ClickButton(w, "BtnSuivant");
    });
    // The first entity went through the whole wizard but still waits in the cache, which is why a
    // later cancel can drop it.
    EXPECT_TRUE(md->QrEntites.UpdatesPending());
    Creer([](QWidget* w) {
        TypeText(w, "EdEntiteRaisoc", QStringLiteral("Seconde"), AfterTyping::Leave);
        ClickButton(w, "BtnSuivant");
        ClickButton(w, "BtnAnnuler");
    });
    EXPECT_FALSE(md->QrEntites.UpdatesPending());
    // The count goes back to zero as well, so neither row is left in the dataset.
    EXPECT_EQ(md->QrEntites.RecordCount(), 0);
}

TEST_F(Entites, TheLogoFileStaysInTheDataFolder)
{
    // An ordinary name gives the reference folder that the names below must share.
    const QString dossier = QFileInfo(FichierLogoEntite(QStringLiteral("x"))).absolutePath();
    // Names with separators or parent folders would move the path elsewhere if they were used as
    // they stand; each must give a file in the same folder whose name starts with "logo_".
    for (const char* nom : {"../../etc/passwd", "a/b", "..", "Durand & Fils"}) {
        const QFileInfo fichier(FichierLogoEntite(QLatin1String(nom)));
        EXPECT_EQ(fichier.absolutePath(), dossier) << nom;
        EXPECT_TRUE(fichier.fileName().startsWith(QStringLiteral("logo_"))) << nom;
    }
}

TEST_F(Entites, AnEntityInUseCannotBeDeleted)
{
    sql(QStringLiteral("INSERT INTO ENTITE (ENTITE_RAISOC) VALUES ('Durand Boutique')"));
    // The invoice refers to the entity by its trade name, which is enough to block the deletion.
    sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ENTITE_RAISOC) VALUES ('FA-1', 'FA', 'Durand Boutique')"));
    md->Ouvrir();
    EXPECT_FALSE(md->SupprimerEntite());
    EXPECT_EQ(Erreurs(),
        QStringList{QStringLiteral("Suppression de cette entité impossible, celle-ci est utilisée dans les devis, bons de commande et/ou factures")});
    // With the invoice gone the same call succeeds, without opening the module again.
    sql(QStringLiteral("DELETE FROM FACTDEV"));
    EXPECT_TRUE(md->SupprimerEntite());
    ASSERT_TRUE(Enregistrer());
    EXPECT_EQ(Nombre(QStringLiteral("ENTITE")), 0);
}

TEST_F(Entites, ATypedWebAddressBecomesALink)
{
    Creer([](QWidget* w) {
        TypeText(w, "EdEntiteRaisoc", QStringLiteral("Durand Boutique"), AfterTyping::Leave);
        ClickButton(w, "BtnSuivant");
        ClickButton(w, "BtnSuivant");
        auto* editeur = Control<QTextEdit>(w, "RvePiedFact");
        editeur->setFocus();
        // Sent key by key, as a user would type. The text goes on after the address, so the test
        // also shows where the link stops.
        QTest::keyClicks(editeur, QStringLiteral("Voir www.durand.fr et la suite"));
        // Gathers the text of the linked fragments, since a link may be split over several.
        // Without any link it stays empty and the comparison after the loop fails.
        QString lie;
        for (QTextBlock b = editeur->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor()) {
                    EXPECT_EQ(it.fragment().charFormat().anchorHref(), QStringLiteral("http://www.durand.fr"));
                    lie += it.fragment().text();
                }
        EXPECT_EQ(lie, QStringLiteral("www.durand.fr"));
        ClickButton(w, "BtnAnnuler");
    });
}
