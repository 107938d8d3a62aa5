// The receipt types: their list, their entry form, the "+" of the receipt entry, on a real
// database.
#include "RecettesFixture.h"

#include "FAjoutModTypRec.h"
#include "FTypeRecette.h"
#include "LectureListe.h"
#include "MTypeRecette.h"
#include "ModalDriver.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// SetUp opens no form: a test puts its rows in TYPE_RECETTE, then calls ouvrir. The helpers aller,
// codes and creer go through liste and need it open.
struct TypesRecette : RecettesFixture {
    std::unique_ptr<TFrmTypeRecette> liste;

    void TearDown() override
    {
        // The form goes first, since its table works on the database of the base fixture. A test
        // that never opened the list resets a null pointer, which does nothing.
        liste.reset();
        RecettesFixture::TearDown();
    }
    // Supp goes to SUPP_POSS: "T" marks a user's type, which may be deleted, and "F" a system
    // type, which may not.
    void type(const QString& Code, const QString& Libelle = QStringLiteral("Loyer"), const QString& Supp = QStringLiteral("T"))
    {
        inserer(QStringLiteral("TYPE_RECETTE"),
            {{QStringLiteral("CODE_TYP_REC"), Code}, {QStringLiteral("LIB_TYP_REC"), Libelle}, {QStringLiteral("SUPP_POSS"), Supp}});
    }
    void ouvrir()
    {
        liste = std::make_unique<TFrmTypeRecette>();
        // The unique_ptr owns the form. Were Qt to delete it on closing as well, reset would
        // delete it a second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    // Moves the form's own table, so the buttons follow the row found. A failed assertion leaves
    // only this helper: the test goes on, on whatever row was current.
    void aller(const QString& Code) { ASSERT_TRUE(liste->Module->TblTypeRecette.Locate(QStringLiteral("CODE_TYP_REC"), Code)); }
    // Reads the grid and not the table, so a test sees what the user sees. Column 0 holds the
    // code, column 1 the label.
    QStringList codes() { return TextesColonne(liste.get(), QStringLiteral("DbgTypDep"), 0); }
    QString libelle(const QString& Code)
    {
        return valeur(QStringLiteral("SELECT LIB_TYP_REC FROM TYPE_RECETTE WHERE CODE_TYP_REC = :C"), {{QStringLiteral("C"), Code}}).toString();
    }
    // The entry of a new type through "Créer", saved; the form is left open when refused.
    void creer(const QString& Code, const QString& Libelle)
    {
        // The steps are registered before the click, because the click opens a modal form and
        // returns only once that form is closed.
        OnNextModal(QStringLiteral("FrmAjoutModTypRec"), [Code, Libelle](QWidget* fenetre) {
            TypeText(fenetre, QStringLiteral("EdCodeTypRec"), Code, AfterTyping::Enter);
            TypeText(fenetre, QStringLiteral("EdLibelleTypRec"), Libelle, AfterTyping::Enter);
            ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
            // A form still visible has refused the entry. It is closed here, or the click below
            // would never return.
            if (fenetre->isVisible())
                ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        QTest::mouseClick(liste->findChild<QPushButton*>(QStringLiteral("BtnNouveau")), Qt::LeftButton);
    }
};

} // namespace

TEST_F(TypesRecette, ListsTheSystemTypesByCodeAndDeletesOnlyTheUsersOwn)
{
    type(QStringLiteral("LOYER"));
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Recettes"));
    // GAINSDIV, PERTE and RECETTE come with the database; LOYER, added above, takes its place
    // among them in code order.
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("GAINSDIV"), QStringLiteral("LOYER"), QStringLiteral("PERTE"), QStringLiteral("RECETTE")}));
    EXPECT_EQ(TextesColonne(liste.get(), QStringLiteral("DbgTypDep"), 1).value(0), QStringLiteral("Gains divers"));
    // The list opens on its first row, GAINSDIV, a system type: deletion is off, and of the four
    // navigation buttons only the last two, which go forward, are on.
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, true, true}));
    aller(QStringLiteral("LOYER"));
    EXPECT_TRUE(liste->BtnSupprimer->isEnabled());
    EXPECT_TRUE(liste->ActSupprimer->isEnabled());
    aller(QStringLiteral("RECETTE"));
    EXPECT_FALSE(liste->ActSupprimer->isEnabled());
    // A system type is barred from deletion only; it can still be modified.
    EXPECT_TRUE(liste->BtnModifier->isEnabled());
}

TEST_F(TypesRecette, ADeletionIsRefusedForASystemTypeAndForATypeAReceiptCarries)
{
    type(QStringLiteral("LOYER"));
    type(QStringLiteral("VENTE"));
    type(QStringLiteral("DIVERS"));
    // The receipt that holds VENTE back: the type itself is the user's and would otherwise be
    // deletable, as DIVERS is.
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("TYPE_DF"), QStringLiteral("SA")}, {QStringLiteral("RC_MONTANT"), 80.0},
            {QStringLiteral("RC_DATE"), QDate(2025, 3, 1).startOfDay()}, {QStringLiteral("RC_TYP_REC"), QStringLiteral("VENTE")}});
    ouvrir();
    struct Cas {
        const char* code;
        const char* message; // none: deleted
    };
    const Cas cas[] = {
        {"GAINSDIV", "Suppression de ce code interdite"},
        {"VENTE", "Ce type de recette est utilisé dans l'application, <B>suppression impossible</B>"},
        {"DIVERS", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        // Drops the messages of the previous case, so the check below sees only those of this
        // deletion.
        messages.clear();
        const QString code = QString::fromLatin1(c.code);
        aller(code);
        // The action as a shortcut would run it, even where the button is greyed.
        liste->ActSupprimer->setEnabled(true);
        liste->ActSupprimer->trigger();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        // The table and then the grid are checked: a refused type must stay in both, a deleted one
        // must leave both.
        EXPECT_EQ(
            compte(QStringLiteral("SELECT COUNT(*) FROM TYPE_RECETTE WHERE CODE_TYP_REC = :C"), {{QStringLiteral("C"), code}}), c.message ? 1 : 0);
        EXPECT_EQ(codes().contains(code), c.message != nullptr);
    }
}

TEST_F(TypesRecette, ADeletionAsksFirstOnlyWhenTheSettingsSaySo)
{
    type(QStringLiteral("LOYER"));
    ouvrir();
    aller(QStringLiteral("LOYER"));
    // The setting changes while the list is open and must count from the next click, here and
    // again when it is switched back below.
    ParamGeneraux->SetOpeConfSupp(true);
    // The answer is no, so the question is asked and LOYER stays.
    messages.answer(false);
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Confirmez-vous la suppression de ce type de recette ?")});
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TYPE_RECETTE WHERE CODE_TYP_REC = 'LOYER'")), 1);

    ParamGeneraux->SetOpeConfSupp(false);
    messages.clear();
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    // No message of any kind is allowed, and the row goes at once.
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TYPE_RECETTE WHERE CODE_TYP_REC = 'LOYER'")), 0);
}

TEST_F(TypesRecette, ACreatedTypeIsTheUsersAndCodesDifferingByCaseAreTwoTypes)
{
    ouvrir();
    creer(QStringLiteral("abc"), QStringLiteral("Petites ventes"));
    creer(QStringLiteral("ABC"), QStringLiteral("Grandes ventes"));
    // The second entry must not be taken for a duplicate of the first: "abc" and "ABC" are
    // distinct keys.
    EXPECT_TRUE(messages.calls().empty());
    // UPPER brings back both spellings, and the order by code puts capitals first, so "ABC"
    // precedes "abc" although it was created after it.
    EXPECT_EQ(lignes(QStringLiteral("SELECT CODE_TYP_REC, LIB_TYP_REC, SUPP_POSS, NOM_A_AFFICHER FROM TYPE_RECETTE "
                                    "WHERE UPPER(CODE_TYP_REC) = 'ABC' ORDER BY CODE_TYP_REC")),
        (QList<QVariantList>{{QStringLiteral("ABC"), QStringLiteral("Grandes ventes"), QStringLiteral("T"), QString()},
            {QStringLiteral("abc"), QStringLiteral("Petites ventes"), QStringLiteral("T"), QString()}}));
    // The list stands on the last type saved, which may be deleted.
    EXPECT_EQ(liste->Module->TblTypeRecette.FieldByName(QStringLiteral("CODE_TYP_REC")).AsString(), QStringLiteral("ABC"));
    EXPECT_TRUE(liste->BtnSupprimer->isEnabled());
}

TEST_F(TypesRecette, ARefusedEntryNamesItsFieldAndStoresNothing)
{
    type(QStringLiteral("LOYER"), QStringLiteral("Loyers"));
    ouvrir();
    struct Cas {
        const char* nom;
        const char* code;
        const char* libelle;
        const char* message;
        const char* focus; // none: where it was
    };
    // The first case tries to overwrite: LOYER exists with the label "Loyers", and "Autre" must
    // not replace it. The two others show that blanks count as an empty field, with the focus sent
    // to the field at fault.
    const Cas cas[] = {
        {"an existing code with another label", "LOYER", "Autre", "Le type de recette saisi existe déjà, veuillez vérifier votre saisie", nullptr},
        {"a code of blanks", "   ", "Autre", "Le champ \"<B>Code</B>\" est obligatoire", "EdCodeTypRec"},
        {"a blank label", "NEUF", "  ", "Le champ \"<B>Libellé</B>\" est obligatoire", "EdLibelleTypRec"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        // Taking c by reference is sound here because the click below runs these steps to their
        // end before the loop moves to the next case.
        OnNextModal(QStringLiteral("FrmAjoutModTypRec"), [&c](QWidget* fenetre) {
            TypeText(fenetre, QStringLiteral("EdCodeTypRec"), QString::fromUtf8(c.code), AfterTyping::Enter);
            TypeText(fenetre, QStringLiteral("EdLibelleTypRec"), QString::fromUtf8(c.libelle), AfterTyping::Enter);
            ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
            // A refusal leaves the form open for correction, so the test has to close it itself.
            // The fixture turned the cancel confirmation off, so no question comes with it.
            EXPECT_TRUE(fenetre->isVisible());
            if (c.focus) {
                EXPECT_EQ(fenetre->focusWidget()->objectName(), QString::fromLatin1(c.focus));
            }
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        QTest::mouseClick(liste->findChild<QPushButton*>(QStringLiteral("BtnNouveau")), Qt::LeftButton);
        // The whole list is compared, so a second message for the same refusal would fail too.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
        // Four is the three system types plus LOYER: the refused entry has added nothing, and the
        // grid below must agree.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TYPE_RECETTE")), 4);
        EXPECT_EQ(libelle(QStringLiteral("LOYER")), QStringLiteral("Loyers"));
        EXPECT_EQ(codes().size(), 4);
    }
}

TEST_F(TypesRecette, AModificationKeepsTheCodeAndChangesASystemTypesLabelToo)
{
    ouvrir();
    aller(QStringLiteral("PERTE"));
    OnNextModal(QStringLiteral("FrmAjoutModTypRec"), [](QWidget* fenetre) {
        // The cast relies on the window's name, the one OnNextModal waited for, and gives access
        // to the form's fields.
        auto* saisie = static_cast<TFrmAjoutModTypRec*>(fenetre);
        // The code is the key by which receipts refer to their type, so it is locked in a
        // modification and the focus starts on the label.
        EXPECT_FALSE(saisie->EdCodeTypRec->isEnabled());
        EXPECT_EQ(saisie->focusWidget(), saisie->EdLibelleTypRec);
        TypeText(saisie->EdLibelleTypRec, QStringLiteral("Pertes diverses"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(libelle(QStringLiteral("PERTE")), QStringLiteral("Pertes diverses"));
    // Saving must leave SUPP_POSS at "F". If it became "T", as for a created type, a mere change
    // of label would make a system type deletable.
    EXPECT_EQ(valeur(QStringLiteral("SELECT SUPP_POSS FROM TYPE_RECETTE WHERE CODE_TYP_REC = 'PERTE'")).toString(), QStringLiteral("F"));
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
}

TEST_F(TypesRecette, CancellingAsksOnlyWhenTheSettingsSaySoAndEscapeCancels)
{
    ouvrir();
    aller(QStringLiteral("PERTE"));
    struct Cas {
        bool demander;
        bool reponse;
        bool ferme;
    };
    // Asked and answered no, the form stays; asked and answered yes, it closes; not asked, it
    // closes whatever the answer prepared.
    for (const Cas c : {Cas{true, false, false}, Cas{true, true, true}, Cas{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.demander << c.reponse);
        ParamGeneraux->SetConfAnnulation(c.demander);
        messages.clear();
        messages.answer(c.reponse);
        OnNextModal(QStringLiteral("FrmAjoutModTypRec"), [c](QWidget* fenetre) {
            auto* saisie = static_cast<TFrmAjoutModTypRec*>(fenetre);
            TypeText(saisie->EdLibelleTypRec, QStringLiteral("Changé"), AfterTyping::Enter);
            PressKey(fenetre, Qt::Key_Escape);
            EXPECT_EQ(fenetre->isVisible(), !c.ferme);
            // Only the first case gets here. One question is expected in all, the one raised by
            // Escape, so this closing click must not ask again.
            if (fenetre->isVisible())
                ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
            c.demander ? QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")} : QStringList());
        // However the form was left, the typed "Changé" must not be stored.
        EXPECT_EQ(libelle(QStringLiteral("PERTE")), QStringLiteral("Perte"));
        // The table must be back in browse state; one left in edit would carry the abandoned
        // change into the next case.
        EXPECT_EQ(liste->Module->TblTypeRecette.State(), dsBrowse);
    }
}

TEST_F(TypesRecette, AnEmptyListCreatesOnADoubleClick)
{
    // Even the system types go, as the list is never empty otherwise.
    sql(QStringLiteral("DELETE FROM TYPE_RECETTE"));
    ouvrir();
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
    // With no row there is nowhere to move, so all four navigation buttons are off.
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, false, false}));
    OnNextModal(QStringLiteral("FrmAjoutModTypRec"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModTypRec*>(fenetre);
        // An enabled code field with the focus shows that the form opened to create a type, not to
        // modify one.
        EXPECT_TRUE(saisie->EdCodeTypRec->isEnabled());
        EXPECT_EQ(saisie->focusWidget(), saisie->EdCodeTypRec);
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    QWidget* grille = liste->findChild<QWidget*>(QStringLiteral("DbgTypDep"));
    // The click is sent to the viewport, the widget that receives the mouse events of a scroll
    // area.
    QTest::mouseDClick(static_cast<QAbstractScrollArea*>(grille)->viewport(), Qt::LeftButton);
    // Without this check, a double click that opened nothing would pass: the expectations inside
    // the steps would simply never run.
    ExpectModalStepsDone();
    // The form was closed without saving, so the table must still be empty.
    EXPECT_TRUE(liste->Module->TblTypeRecette.IsEmpty());
}

TEST_F(TypesRecette, ThePlusOfAReceiptEntryAddsAUsersTypeWithAModuleOfItsOwn)
{
    // A bare widget stands for the receipt entry. The list of types is not opened, so no module
    // exists beforehand.
    QWidget appelant;
    OnNextModal(QStringLiteral("FrmAjoutModTypRec"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmAjoutModTypRec*>(fenetre);
        EXPECT_TRUE(saisie->EdCodeTypRec->isEnabled());
        TypeText(saisie->EdCodeTypRec, QStringLiteral("COURS"), AfterTyping::Enter);
        TypeText(saisie->EdLibelleTypRec, QStringLiteral("Cours particuliers"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    // Returns once the steps above have closed the form, so the new row can be read right after.
    AjouterTypeRecette(&appelant);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(lignes(QStringLiteral("SELECT LIB_TYP_REC, SUPP_POSS FROM TYPE_RECETTE WHERE CODE_TYP_REC = 'COURS'")),
        (QList<QVariantList>{{QStringLiteral("Cours particuliers"), QStringLiteral("T")}}));
    // The module made for the entry must not outlast it: neither the global pointer nor the
    // calling window may still hold one.
    EXPECT_EQ(MdTypeRecette, nullptr);
    EXPECT_TRUE(appelant.findChildren<TMdTypeRecette*>().isEmpty());
}
