// The expense types: the shipped rows, the deletion check of the database, the list and its entry
// window, and the quick addition of the screens where a type is chosen, on a real database.
#include "DeclarationModule.h"
#include "FAjoutModTypDep.h"
#include "FTypeDepense.h"
#include "LectureListe.h"
#include "MTypeDepense.h"
#include "ModalDriver.h"
#include "ParametersFixture.h"
#include "VclDerivControles.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

using Kind = ScriptedMessages::Kind;

// The tests replace %1 with the label of the field that is missing.
const QString Obligatoire = QStringLiteral("Le champ \"<B>%1</B>\" est obligatoire");
const QString EnUsage = QStringLiteral("Ce type de dépense est utilisé dans l'application, <B>suppression impossible</B>");

// The list and the entry window work on the same dataset, reached here through liste->Module. The
// helpers read three places that must agree: the grid (codes), the table in the database (ligne)
// and the buttons (boutons).
struct TypesDepense : ParametersFixture {
    std::unique_ptr<TFrmTypeDepense> liste;

    void SetUp() override
    {
        ParametersFixture::SetUp();
        // Both confirmations start switched off, so a test that expects no message can demand an
        // empty list; the tests about the questions switch them on themselves.
        ParamGeneraux->SetOpeConfSupp(false);
        ParamGeneraux->SetConfAnnulation(false);
        // These two join the five types shipped with the database, which gives the 7 rows that the
        // tests count from.
        for (const char* code : {"LOYER", "TEL"})
            inserer(QStringLiteral("TYPE_DEPENSE"),
                {{QStringLiteral("CODE_TYP_DEP"), QString::fromLatin1(code)}, {QStringLiteral("LIB_TYP_DEP"), QStringLiteral("Type %1").arg(code)},
                    {QStringLiteral("SUPP_POSS"), QStringLiteral("T")}, {QStringLiteral("SAISIE_ACHAT"), QStringLiteral("T")}});
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, not after it with the fixture's
        // members.
        liste.reset();
        ParametersFixture::TearDown();
    }
    void ouvrir()
    {
        liste = std::make_unique<TFrmTypeDepense>();
        // The unique_ptr owns the window. If closing deleted it as well, reset would destroy it a
        // second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    QStringList codes() { return TextesColonne(liste.get(), QStringLiteral("DbgTypDep"), 0); }
    // The move is made on the dataset, so the buttons and shortcuts then act on that row. A failed
    // ASSERT marks the test as failed but only leaves this helper.
    void aller(const char* Code) { ASSERT_TRUE(liste->Module->QrTypeDepense.Locate(QStringLiteral("CODE_TYP_DEP"), QString::fromLatin1(Code))); }
    // What the table holds of a type: label|SUPP_POSS SAISIE_ACHAT|account|display name; empty when absent.
    QString ligne(const QString& Code)
    {
        // In SQL a null operand makes the whole concatenation null, hence COALESCE on the two
        // optional columns. LOYER as the fixture enters it reads "Type LOYER|TT||".
        return valeur(QStringLiteral("SELECT LIB_TYP_DEP || '|' || SUPP_POSS || SAISIE_ACHAT || '|' || COALESCE(COMPTE, '') || '|' || "
                                     "COALESCE(NOM_A_AFFICHER, '') FROM TYPE_DEPENSE WHERE CODE_TYP_DEP = :C"),
            {{QStringLiteral("C"), Code}})
            .toString();
    }
    // The buttons that depend on the row: Modifier, Supprimer, its label, and both actions.
    QList<bool> boutons()
    {
        return {liste->BtnModifier->isEnabled(), liste->BtnSupprimer->isEnabled(), liste->LblSupprimer->isEnabled(), liste->ActModifier->isEnabled(),
            liste->ActSupprimer->isEnabled()};
    }
    void doubleClic(int Ligne)
    {
        auto* grille = Control<QTableView>(liste.get(), QStringLiteral("DbgTypDep"));
        // A negative row stands for an empty grid, which has no cell to aim at: the click then
        // lands at point (5, 5) of the viewport.
        const QRect zone = Ligne < 0 ? QRect(5, 5, 1, 1) : grille->visualRect(grille->model()->index(Ligne, 0));
        QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, zone.center());
        QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {}, zone.center());
    }
    // The shortcut as the user presses it, in the active list.
    void raccourci(Qt::Key Touche)
    {
        // Shortcuts are delivered only in the active window, so the activation is awaited before
        // the key is sent. Touche goes with Ctrl, so Key_M means Ctrl+M.
        liste->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(liste.get()));
        QTest::keyClick(Control<QTableView>(liste.get(), QStringLiteral("DbgTypDep")), Touche, Qt::ControlModifier);
    }
    // The account of that display name, chosen in the box with the keys as the user does.
    static void choisir(TSDBLookupComboBox* Boite, const QString& Nom)
    {
        const int index = Boite->findText(Nom);
        // findText gives -1 for an unknown name, an index the arrow keys can't reach; without this
        // check the loop below would not end.
        ASSERT_GE(index, 0) << Nom.toStdString();
        // The direction is worked out again after each key, so the choice may lie above or below
        // the current entry.
        while (Boite->currentIndex() != index)
            QTest::keyClick(Boite, Boite->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    // The cast isn't checked, so it suits only handlers whose modal window is the entry window.
    static TFrmAjoutModTypDep* saisie(QWidget* Fenetre) { return static_cast<TFrmAjoutModTypDep*>(Fenetre); }
};

} // namespace

TEST_F(TypesDepense, TheDatabaseShipsTheTwoProtectedTypesAndRefusesToDeleteATypeInUse)
{
    // The two letters are SUPP_POSS then SAISIE_ACHAT: AVOIR has both at F, while DEBOURS has F
    // and T.
    EXPECT_EQ(ligne(QStringLiteral("AVOIR")), QStringLiteral("Remboursement d'avoir|FF|4110000000|Clients"));
    EXPECT_EQ(ligne(QStringLiteral("DEBOURS")), QStringLiteral("Débours|FT|4670000000|Débours"));
    // Both accounts are in the shipped chart under those names.
    for (const auto& [compte, nom] : {std::pair{"4110000000", "Clients"}, std::pair{"4670000000", "Débours"}})
        EXPECT_EQ(valeur(QStringLiteral("SELECT NOM_A_AFFICHER FROM PLAN_COMPTABLE WHERE NUMERO = :N"),
                      {{QStringLiteral("N"), QString::fromLatin1(compte)}})
                      .toString(),
            QString::fromUtf8(nom));

    // The four types are alike, with SUPP_POSS at T, so their own flag allows deletion. The rows
    // added next refer to three of them, one table each, and LIBRE stays unreferenced.
    for (const char* code : {"ACH", "ECH", "COM", "LIBRE"})
        inserer(QStringLiteral("TYPE_DEPENSE"),
            {{QStringLiteral("CODE_TYP_DEP"), QString::fromLatin1(code)}, {QStringLiteral("SUPP_POSS"), QStringLiteral("T")}});
    inserer(QStringLiteral("ACHAT"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("AC_TYPE_DEP"), QStringLiteral("ACH")}});
    inserer(QStringLiteral("ECHEANCIER"), {{QStringLiteral("AC_TYPE_DEP"), QStringLiteral("ECH")}});
    inserer(QStringLiteral("COMMISSION_BQE"),
        {{QStringLiteral("CODE"), QStringLiteral("CB")}, {QStringLiteral("TYPE_DEPENSE_COMM"), QStringLiteral("COM")}});
    TMdTypeDepense module;
    // A type answers F either because a purchase, a due date or a bank commission refers to it, or
    // because it is shipped as protected. INCONNU answers T, so a T doesn't prove that the type
    // exists.
    const std::pair<const char*, const char*> cas[] = {{"ACH", "F"}, {"ECH", "F"}, {"COM", "F"}, {"AVOIR", "F"}, {"DEBOURS", "F"},
        {"CHRGES SOC", "F"}, {"CONT FORM", "F"}, {"TAXE_FC", "F"}, {"LIBRE", "T"}, {"INCONNU", "T"}};
    for (const auto& [code, attendu] : cas)
        EXPECT_EQ(ExecuterProcedure(module.SpSuppTypeDep, {{"CODE_TYP_DEP", QString::fromLatin1(code)}})
                      .ParamByName(QStringLiteral("SUPP_POSSIBLE"))
                      .AsString(),
            QString::fromLatin1(attendu))
            << code;
}

TEST_F(TypesDepense, ListsTheTypesByCodeAndProtectsTheSystemOnes)
{
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Dépenses"));
    // The contribution types are the system's too.
    EXPECT_EQ(codes(),
        (QStringList{QStringLiteral("AVOIR"), QStringLiteral("CHRGES SOC"), QStringLiteral("CONT FORM"), QStringLiteral("DEBOURS"),
            QStringLiteral("LOYER"), QStringLiteral("TAXE_FC"), QStringLiteral("TEL")}));
    // Index 4 in the order of codes is LOYER: AVOIR, CHRGES SOC, CONT FORM and DEBOURS come before
    // it.
    EXPECT_EQ(TextesColonne(liste.get(), QStringLiteral("DbgTypDep"), 1).value(4), QStringLiteral("Type LOYER"));
    const auto* grille = Control<QTableView>(liste.get(), QStringLiteral("DbgTypDep"));
    EXPECT_EQ(grille->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Libellé"));
    // The list opens on AVOIR, a protected type, so the five controls are off although the row
    // exists.
    EXPECT_EQ(boutons(), (QList<bool>{false, false, false, false, false}));
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, true, true}));

    // Four steps from row 0 lead to row 4, LOYER, which the user may change. It has rows on both
    // sides, so the four navigation buttons are on.
    for (int i = 0; i < 4; ++i)
        ClickButton(liste.get(), QStringLiteral("BtnSuiv"));
    EXPECT_EQ(boutons(), (QList<bool>{true, true, true, true, true}));
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{true, true, true, true}));
    ClickButton(liste.get(), QStringLiteral("BtnLast"));
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{true, true, false, false}));

    // Neither shortcut reaches a protected type.
    aller("DEBOURS");
    EXPECT_EQ(boutons(), (QList<bool>{false, false, false, false, false}));
    // No answer to a modal window is registered here. The absence of messages, the unchanged row
    // and the dataset still browsing show that neither action started.
    raccourci(Qt::Key_Delete);
    raccourci(Qt::Key_M);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(ligne(QStringLiteral("DEBOURS")), QStringLiteral("Débours|FT|4670000000|Débours"));
    EXPECT_EQ(liste->Module->QrTypeDepense.State(), dsBrowse);
    // They do reach a type the user created.
    aller("TEL");
    // The answer must be registered before Ctrl+M, since the entry window opens within that key
    // press.
    OnNextModal([](QWidget* fenetre) {
        EXPECT_FALSE(saisie(fenetre)->EdCodeTypDep->isEnabled());
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    raccourci(Qt::Key_M);
    // With the confirmation off, Ctrl+Delete removes the row without a question.
    raccourci(Qt::Key_Delete);
    EXPECT_TRUE(ligne(QStringLiteral("TEL")).isEmpty());
}

TEST_F(TypesDepense, ADoubleClickOpensAProtectedTypeWithItsCodeLocked)
{
    ouvrir();
    // AVOIR sorts first, so the double-click on row 0 hits the current row. Modifier is disabled
    // for this type, yet the double-click still opens it.
    aller("AVOIR");
    OnNextModal([](QWidget* fenetre) {
        auto* d = saisie(fenetre);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Dépenses"));
        EXPECT_FALSE(d->EdCodeTypDep->isEnabled());
        EXPECT_EQ(d->EdCodeTypDep->text(), QStringLiteral("AVOIR"));
        EXPECT_EQ(d->focusWidget(), d->EdLibelleTypDep);
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    doubleClic(0);
    // Closing the window must end the edit it began; otherwise the list would stay in edit mode on
    // that row.
    EXPECT_EQ(liste->Module->QrTypeDepense.State(), dsBrowse);
    EXPECT_EQ(codes().size(), 7);
}

TEST_F(TypesDepense, AnEmptyListDisablesItsButtonsAndADoubleClickCreates)
{
    // The table is emptied before the list opens, because the list shows what its dataset read on
    // opening.
    sql(QStringLiteral("DELETE FROM TYPE_DEPENSE"));
    ouvrir();
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_EQ(boutons(), (QList<bool>{false, false, false, false, false}));
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, false, false}));
    OnNextModal([](QWidget* fenetre) {
        auto* d = saisie(fenetre);
        // An enabled code box is the sign of a creation; a modification locks it.
        EXPECT_TRUE(d->EdCodeTypDep->isEnabled());
        EXPECT_EQ(d->focusWidget(), d->EdCodeTypDep);
        TypeText(d->EdCodeTypDep, QStringLiteral("ESSENCE"), AfterTyping::Enter);
        TypeText(d->EdLibelleTypDep, QStringLiteral("Carburant"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    doubleClic(-1);
    // A type entered by hand gets T for both flags, and the account and its name stay empty when
    // none is chosen.
    EXPECT_EQ(ligne(QStringLiteral("ESSENCE")), QStringLiteral("Carburant|TT||"));
    EXPECT_EQ(codes(), QStringList{QStringLiteral("ESSENCE")});
    // The new row has become current and isn't protected, so the buttons that were off on the
    // empty list come on.
    EXPECT_EQ(boutons(), (QList<bool>{true, true, true, true, true}));
}

TEST_F(TypesDepense, ANewTypeTakesTheChosenExpenseAccountAndBecomesTheCurrentRow)
{
    // Counted straight from the chart as a reference for the box: comparing sizes later catches a
    // missing or extra account that the few names checked would not.
    const int depenses = valeur(QStringLiteral("SELECT COUNT(*) FROM PLAN_COMPTABLE WHERE TYPE_COMPTE = 'Dépenses'")).toInt();
    ouvrir();
    OnNextModal([depenses](QWidget* fenetre) {
        auto* d = saisie(fenetre);
        // The drop-down list is itself a table, which is what allows it a header and more than one
        // column.
        const auto* comptes = qobject_cast<QTableView*>(d->EdCodeCompta->view());
        ASSERT_NE(comptes, nullptr);
        EXPECT_EQ(comptes->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Compte"));
        EXPECT_FALSE(d->EdCodeCompta->isEditable());
        // Only the accounts of the chart typed as expenses, by display name.
        QStringList noms;
        for (int i = 0; i < d->EdCodeCompta->count(); ++i)
            noms << d->EdCodeCompta->itemText(i);
        EXPECT_TRUE(noms.contains(QStringLiteral("Honoraires")));
        // Débours is in the chart as 4670000000 but isn't typed as an expense, so its absence
        // shows the filter at work.
        EXPECT_FALSE(noms.contains(QStringLiteral("Débours")));
        EXPECT_FALSE(noms.contains(QStringLiteral("Banque")));
        QStringList ordonnes = noms;
        ordonnes.sort(Qt::CaseSensitive);
        EXPECT_EQ(noms, ordonnes);
        EXPECT_EQ(noms.size(), depenses);
        TypeText(d->EdCodeTypDep, QStringLiteral("HONO"), AfterTyping::Enter);
        TypeText(d->EdLibelleTypDep, QStringLiteral("Expert-comptable"), AfterTyping::Enter);
        // Two choices in a row: the second must replace both the number and the name of the first,
        // so the row ends with 6226000000 and Honoraires.
        choisir(d->EdCodeCompta, QStringLiteral("Primes d'assurances"));
        choisir(d->EdCodeCompta, QStringLiteral("Honoraires"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(ligne(QStringLiteral("HONO")), QStringLiteral("Expert-comptable|TT|6226000000|Honoraires"));
    // The dataset must stand on the new row after saving, so that Modifier or Supprimer would act
    // on HONO and not on the row current before.
    EXPECT_EQ(liste->Module->QrTypeDepense.FieldByName(QStringLiteral("CODE_TYP_DEP")).AsString(), QStringLiteral("HONO"));
    EXPECT_EQ(codes().size(), 8);
}

TEST_F(TypesDepense, AModificationKeepsTheCodeAndChangesLabelAndAccount)
{
    // A type stores the account number and its display name side by side. Both are set here,
    // before the list opens, so that the entry window has an account to show.
    sql(QStringLiteral("UPDATE TYPE_DEPENSE SET COMPTE = '6226000000', NOM_A_AFFICHER = 'Honoraires' WHERE CODE_TYP_DEP = 'TEL'"));
    ouvrir();
    aller("TEL");
    OnNextModal([](QWidget* fenetre) {
        auto* d = saisie(fenetre);
        EXPECT_FALSE(d->EdCodeTypDep->isEnabled());
        EXPECT_EQ(d->focusWidget(), d->EdLibelleTypDep);
        EXPECT_EQ(d->EdCodeCompta->currentText(), QStringLiteral("Honoraires"));
        TypeText(d->EdLibelleTypDep, QStringLiteral("Téléphone et internet"), AfterTyping::Enter);
        choisir(d->EdCodeCompta, QStringLiteral("Frais postaux et de télécommunications"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    // The new choice must change both columns together: 6260000000 with its own name, and nothing
    // left of Honoraires.
    EXPECT_EQ(ligne(QStringLiteral("TEL")), QStringLiteral("Téléphone et internet|TT|6260000000|Frais postaux et de télécommunications"));
}

TEST_F(TypesDepense, AnEntryIsRefusedForADuplicateOrABlankCodeOrLabelAndNothingIsWritten)
{
    struct Cas {
        const char* code;
        const char* libelle;
        QString message;
    };
    // Spaces alone count as blank. When both boxes are blank only the code is reported, so the
    // checks stop at the first one that fails.
    const Cas cas[] = {
        {"LOYER", "Encore", QStringLiteral("Le type de dépense saisi existe déjà, veuillez vérifier votre saisie")},
        {"   ", "Sans code", Obligatoire.arg(QStringLiteral("Code"))},
        {"NOUVEAU", "   ", Obligatoire.arg(QStringLiteral("Libellé"))},
        {"", "", Obligatoire.arg(QStringLiteral("Code"))},
    };
    ouvrir();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        messages.clear();
        // The handler does the refused save and then closes, all in one opening; leaving the
        // window open would block the click on BtnCreer.
        OnNextModal([&c](QWidget* fenetre) {
            auto* d = saisie(fenetre);
            TypeText(d->EdCodeTypDep, QString::fromLatin1(c.code), AfterTyping::Enter);
            TypeText(d->EdLibelleTypDep, QString::fromLatin1(c.libelle), AfterTyping::Enter);
            ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
            // A refusal keeps the window open so that the entry can be corrected. Fermer then
            // abandons it without adding a message, which is why exactly one error is expected
            // below.
            EXPECT_TRUE(d->isVisible());
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.message});
        // The table and the grid are both counted: a row could be missing from one and still
        // linger in the other. LOYER is read again because the duplicate must not overwrite it.
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TYPE_DEPENSE")).toInt(), 7);
        EXPECT_EQ(ligne(QStringLiteral("LOYER")), QStringLiteral("Type LOYER|TT||"));
        EXPECT_EQ(codes().size(), 7);
    }
}

TEST_F(TypesDepense, DeletionAsksWhenTheSettingsSayAndNeverTakesATypeInUse)
{
    // One purchase refers to TEL, although its own SUPP_POSS is T; the refusal must therefore come
    // from the check on use.
    inserer(QStringLiteral("ACHAT"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("AC_TYPE_DEP"), QStringLiteral("TEL")}});
    const QString question = QStringLiteral("Confirmez-vous la suppression de ce type de dépense ?");
    ouvrir();

    aller("TEL");
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{EnUsage});
    EXPECT_FALSE(ligne(QStringLiteral("TEL")).isEmpty());
    EXPECT_EQ(codes().size(), 7);

    ParamGeneraux->SetOpeConfSupp(true);
    messages.clear();
    aller("LOYER");
    // The answer is prepared before the click, since the question is asked and answered within it.
    messages.answer(false);
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{question});
    EXPECT_FALSE(ligne(QStringLiteral("LOYER")).isEmpty());
    messages.answer(true);
    // The second attempt goes through the shortcut and must ask the same question. The messages
    // weren't cleared in between, so two questions are expected.
    raccourci(Qt::Key_Delete);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), (QStringList{question, question}));
    EXPECT_TRUE(ligne(QStringLiteral("LOYER")).isEmpty());
    EXPECT_EQ(codes(),
        (QStringList{QStringLiteral("AVOIR"), QStringLiteral("CHRGES SOC"), QStringLiteral("CONT FORM"), QStringLiteral("DEBOURS"),
            QStringLiteral("TAXE_FC"), QStringLiteral("TEL")}));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());

    // Without the question a type goes at once.
    ParamGeneraux->SetOpeConfSupp(false);
    messages.clear();
    // With the purchase gone, TEL is no longer in use, and the deletion refused at the start of
    // the test now succeeds.
    sql(QStringLiteral("DELETE FROM ACHAT"));
    aller("TEL");
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_TRUE(ligne(QStringLiteral("TEL")).isEmpty());
}

TEST_F(TypesDepense, CancellingAsksWhenTheSettingsSayAndClosingRevertsWithoutAQuestion)
{
    ParamGeneraux->SetConfAnnulation(true);
    const QString question = QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?");
    ouvrir();
    aller("LOYER");
    // The answers are used in order: the no goes to the Annuler button, which keeps the window
    // open, and the yes to Escape, which closes it.
    messages.answer(false);
    messages.answer(true);
    OnNextModal([](QWidget* fenetre) {
        auto* d = saisie(fenetre);
        TypeText(d->EdLibelleTypDep, QStringLiteral("Changé"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
        EXPECT_TRUE(d->isVisible());
        // The focus leaves the entry boxes before Escape is sent.
        d->BtnAnnuler->setFocus();
        PressKey(fenetre, Qt::Key_Escape);
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), (QStringList{question, question}));
    EXPECT_EQ(liste->Module->QrTypeDepense.State(), dsBrowse);
    // The label typed was Changé; the dataset must show the old one again, not merely have left
    // edit mode.
    EXPECT_EQ(liste->Module->QrTypeDepense.FieldByName(QStringLiteral("LIB_TYP_DEP")).AsString(), QStringLiteral("Type LOYER"));

    messages.clear();
    // The confirmation is still on, yet Fermer abandons a new entry without asking, unlike Annuler
    // and Escape above.
    OnNextModal([](QWidget* fenetre) {
        TypeText(saisie(fenetre)->EdCodeTypDep, QStringLiteral("JAMAIS"), AfterTyping::Enter);
        TypeText(saisie(fenetre)->EdLibelleTypDep, QStringLiteral("Jamais écrit"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_TRUE(ligne(QStringLiteral("JAMAIS")).isEmpty());
    EXPECT_EQ(codes().size(), 7);
    EXPECT_EQ(ligne(QStringLiteral("LOYER")), QStringLiteral("Type LOYER|TT||"));
}

TEST_F(TypesDepense, AnAccountNameThatNoExpenseAccountBearsLeavesTheAccountEmpty)
{
    // The module is used here without a window, so it has to be opened before a row can be looked
    // for.
    TMdTypeDepense module;
    module.Ouvrir();
    ASSERT_TRUE(module.QrTypeDepense.Locate(QStringLiteral("CODE_TYP_DEP"), QStringLiteral("LOYER")));
    // The order matters: the first name sets 6132000000, so the empty account after Débours shows
    // that a name outside the expense accounts clears the earlier choice instead of leaving it.
    const std::pair<const char*, const char*> cas[] = {{"Locations immobilières", "6132000000"}, {"Débours", ""}, {"", ""}};
    for (const auto& [nom, compte] : cas) {
        module.ChoisirCompte(QString::fromUtf8(nom));
        EXPECT_EQ(module.QrTypeDepense.FieldByName(QStringLiteral("COMPTE")).AsString(), QString::fromLatin1(compte)) << nom;
    }
}

TEST_F(TypesDepense, TheQuickAdditionEntersAFreshTypeOnAModuleOfItsOwn)
{
    // No list is open in this test; a bare widget plays the screen that asks for the new type.
    QWidget appelant;
    OnNextModal([](QWidget* fenetre) {
        auto* d = saisie(fenetre);
        // The global pointer is set while the window is open, and its dataset is already
        // inserting, which explains the empty and unlocked code box.
        EXPECT_EQ(MdTypeDepense->QrTypeDepense.State(), dsInsert);
        EXPECT_TRUE(d->EdCodeTypDep->text().isEmpty());
        EXPECT_TRUE(d->EdCodeTypDep->isEnabled());
        TypeText(d->EdCodeTypDep, QStringLiteral("PARKING"), AfterTyping::Enter);
        TypeText(d->EdLibelleTypDep, QStringLiteral("Stationnement"), AfterTyping::Enter);
        choisir(d->EdCodeCompta, QStringLiteral("Voyages et déplacements"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    AjouterTypeDepense(&appelant);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(ligne(QStringLiteral("PARKING")), QStringLiteral("Stationnement|TT|6251000000|Voyages et déplacements"));
    // The module lasts no longer than the addition, and the global pointer must not be left
    // pointing at it.
    EXPECT_EQ(MdTypeDepense, nullptr);

    // Cancelled, it writes nothing.
    OnNextModal([](QWidget* fenetre) {
        TypeText(saisie(fenetre)->EdCodeTypDep, QStringLiteral("RIEN"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
    });
    AjouterTypeDepense(&appelant);
    EXPECT_TRUE(ligne(QStringLiteral("RIEN")).isEmpty());
    // The seven types of the start plus PARKING make 8; RIEN must not add a ninth.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TYPE_DEPENSE")).toInt(), 8);
}
