// A small list/detail screen built on the base form, the way the add-on's screens use it: "CREER"
// and "MODIFIER" through the list/detail routines, "Annuler" and "Retour à la liste" on the
// detail page, the navigation buttons and the side menu.
#include "AdvEdit.h"
#include "FListeDetail.h"
#include "Field.h"
#include "Query.h"
#include "ScratchDatabase.h"
#include "ScriptedMessages.h"
#include "UHeritage.h"
#include "UpdateSQL.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Given to both the create and the modify routines, so the same text is expected whichever of the
// two is refused.
const QString RefusCreation = QStringLiteral("Vous devez enregistrer ou annuler vos modifications avant de créer une entreprise adhérente");

// Wires the buttons and actions to the shared routines and keeps what they return, so that a test
// can drive the screen with clicks and then read the outcome.
class TFrmEssaiListeDetail : public TFrmListeDetail {
public:
    // The number of lines bounds the ID in the query: 3 shows the whole table and 0 gives an open
    // but empty list.
    TFrmEssaiListeDetail(TDatabase& base, int lignes)
    {
        Requete->setObjectName(QStringLiteral("QrListe"));
        Requete->SetDatabase(&base);
        Requete->CachedUpdates = true;
        Requete->UpdateObject = new TUpdateSQL(this);
        Requete->UpdateObject->ModifySQL = QStringLiteral("UPDATE ENTREPRISES SET LIBELLE = :LIBELLE WHERE ID = :OLD_ID");
        Requete->UpdateObject->InsertSQL = QStringLiteral("INSERT INTO ENTREPRISES (ID, LIBELLE) VALUES (:ID, :LIBELLE)");
        Requete->SetSQL(QStringLiteral("SELECT ID, LIBELLE FROM ENTREPRISES WHERE ID <= :N ORDER BY ID"));
        // The value goes in after the SQL, which names :N, and before Open, which runs the query
        // with it.
        Requete->ParamByName(QStringLiteral("N")).SetAsInteger(lignes);
        Requete->Open();
        AfficherListe(*Requete, {QStringLiteral("ID"), QStringLiteral("LIBELLE")}, {QStringLiteral("N°"), QStringLiteral("Libellé")});
        // LIBELLE is column 1, after ID. A known width gives the side menu test a fixed starting
        // point.
        DbgListe->setColumnWidth(1, 200);
        // Ouvert keeps the answer of the routine: true when the detail page was opened, false when
        // the request was refused.
        connect(ActCreer, &QAction::triggered, this,
            [this] { Ouvert = ActionCreation(*this, *TabPage, HNouveau, HWModification, *Requete, RefusCreation); });
        connect(ActModifier, &QAction::triggered, this,
            [this] { Ouvert = ActionModification(*this, *TabPage, HNouveau, HWModification, *Requete, RefusCreation); });
        connect(BtnAnnuler, &QPushButton::clicked, this, [this] { ActionBtnAnnuler(*Requete, *TabPage, *this); });
        connect(BtnRetourListe, &QPushButton::clicked, this,
            [this] { ActionRetourListe(*this, HNouveau, HWModification, *Requete, *BtnEnregistrer, *TabPage); });
        // Only counts the clicks and saves nothing. This is why the record is still in edit after
        // the user has answered yes to saving.
        connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { ++Enregistrements; });
    }

    // Default member initialisers run before the constructor body, so the query already exists
    // when the body configures it. The form is its parent and destroys it.
    TQuery* const Requete = new TQuery(this);
    bool Ouvert = false;
    int Enregistrements = 0;
};

// The members are destroyed in reverse order: the connection goes before the scratch database it
// is open on. A screen made inside a test goes before both, so its query does not outlive the
// connection.
class ListeDetail : public ::testing::Test {
protected:
    ScratchDatabase fichier{{QStringLiteral("CREATE TABLE ENTREPRISES (ID INTEGER NOT NULL PRIMARY KEY, LIBELLE VARCHAR(40))"),
        QStringLiteral("INSERT INTO ENTREPRISES VALUES (1, 'Alpha')"), QStringLiteral("INSERT INTO ENTREPRISES VALUES (2, 'Bravo')"),
        QStringLiteral("INSERT INTO ENTREPRISES VALUES (3, 'Charlie')")}};
    std::unique_ptr<TDatabase> base = fichier.connect();
    ScriptedMessages messages;

    std::unique_ptr<TFrmEssaiListeDetail> Ecran(int lignes = 3)
    {
        auto ecran = std::make_unique<TFrmEssaiListeDetail>(*base, lignes);
        ecran->show();
        return ecran;
    }

    static QString Libelle(TQuery& q) { return q.FieldByName(QStringLiteral("LIBELLE")).AsString(); }

    // Leaves an unsaved change on the current record, "Alpha" on a screen just opened. It needs a
    // list with a record and the list page showing: otherwise the action is refused and the field
    // is written to outside edit mode.
    static void Modifier(TFrmEssaiListeDetail& ecran, const QString& libelle)
    {
        ecran.ActModifier->trigger();
        ecran.Requete->FieldByName(QStringLiteral("LIBELLE")).SetAsString(libelle);
    }
};

TEST_F(ListeDetail, ModifyOnAnEmptyListRefusesAndStaysOnTheList)
{
    auto ecran = Ecran(0);
    ecran->ActModifier->trigger();
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QStringLiteral("Aucun enregistrement ne peut être modifié")});
    EXPECT_FALSE(ecran->Ouvert);
    EXPECT_FALSE(ecran->HWModification);
    EXPECT_EQ(ecran->TabPage->currentIndex(), Heritage::PageListe);
    EXPECT_EQ(ecran->Requete->State(), dsBrowse);
}

TEST_F(ListeDetail, ModifyPutsTheCurrentRecordInEditOnTheDetailPage)
{
    auto ecran = Ecran();
    // Moves to "Bravo" first, so that editing the first record instead of the current one would be
    // noticed.
    QTest::mouseClick(ecran->Navigation.BtnNext, Qt::LeftButton);
    ecran->ActModifier->trigger();
    EXPECT_TRUE(ecran->Ouvert);
    EXPECT_TRUE(ecran->HWModification);
    EXPECT_FALSE(ecran->HNouveau);
    EXPECT_EQ(ecran->Requete->State(), dsEdit);
    EXPECT_EQ(Libelle(*ecran->Requete), QStringLiteral("Bravo"));
    EXPECT_EQ(ecran->TabPage->currentIndex(), Heritage::PageDetail);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ListeDetail, CreateWhileTheDetailShowsIsRefusedWithTheScreensTextAndAppendsNothing)
{
    auto ecran = Ecran();
    ecran->ActCreer->trigger();
    // Stops here if the first creation failed, since the second would then have nothing to be
    // refused for.
    ASSERT_TRUE(ecran->HNouveau);
    ASSERT_EQ(ecran->Requete->State(), dsInsert);
    // Counted after the first creation, so the line being inserted is included and a second append
    // would raise the number.
    const int lignes = ecran->Requete->RecordCount();
    ecran->ActCreer->trigger();
    EXPECT_FALSE(ecran->Ouvert);
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{RefusCreation});
    EXPECT_EQ(ecran->Requete->RecordCount(), lignes);
    // "MODIFIER" is refused the same way while the detail shows.
    ecran->ActModifier->trigger();
    // The messages add up over the test: one refusal for "CREER" and one for "MODIFIER". The
    // insert in progress is left as it was.
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur).size(), 2);
    EXPECT_EQ(ecran->Requete->State(), dsInsert);
}

TEST_F(ListeDetail, CancelAnsweredNoReturnsToTheListWithTheRecordStillInEdit)
{
    auto ecran = Ecran();
    Modifier(*ecran, QStringLiteral("Alpha corrigé"));
    auto* champ = new TDBAdvEdit(ecran->ZoneDetail);
    // An error is put on a field of the detail page beforehand, to show that Cancel removes it
    // even when the user answers no.
    AfficherErreurValidation(*champ, QStringLiteral("Champ obligatoire"));
    // The answer is prepared before the click, because the question is asked while the click is
    // being handled.
    messages.answer(false);
    QTest::mouseClick(ecran->BtnAnnuler, Qt::LeftButton);
    EXPECT_FALSE(ErreurValidationAffichee(*champ));
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::InfoAsk), QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")});
    EXPECT_EQ(ecran->TabPage->currentIndex(), Heritage::PageListe);
    // Answering no still leaves the detail page, but the record keeps both its edit state and its
    // typed text.
    EXPECT_EQ(ecran->Requete->State(), dsEdit);
    EXPECT_EQ(Libelle(*ecran->Requete), QStringLiteral("Alpha corrigé"));
}

TEST_F(ListeDetail, CancelAnsweredYesRevertsTheRecord)
{
    auto ecran = Ecran();
    Modifier(*ecran, QStringLiteral("Alpha corrigé"));
    messages.answer(true);
    QTest::mouseClick(ecran->BtnAnnuler, Qt::LeftButton);
    EXPECT_EQ(ecran->TabPage->currentIndex(), Heritage::PageListe);
    // Answering yes drops the change: the query is back in browse mode and the field has its value
    // from the table.
    EXPECT_EQ(ecran->Requete->State(), dsBrowse);
    EXPECT_EQ(Libelle(*ecran->Requete), QStringLiteral("Alpha"));
}

TEST_F(ListeDetail, BackToTheListWithoutChangeReturnsSilently)
{
    auto ecran = Ecran();
    // The page is changed directly, without "MODIFIER", so the query stays in browse mode and
    // there is nothing to ask about.
    ecran->TabPage->setCurrentIndex(Heritage::PageDetail);
    QTest::mouseClick(ecran->BtnRetourListe, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(ecran->TabPage->currentIndex(), Heritage::PageListe);
    EXPECT_EQ(ecran->Enregistrements, 0);
}

TEST_F(ListeDetail, BackToTheListWithChangesAsksToSave)
{
    struct Cas {
        bool reponse;
        int enregistrements;
        TDataSetState etat;
        const char* libelle;
    };
    // Yes presses the save button once, which here only counts, so the record remains in edit with
    // its new text. No presses nothing and reverts it to "Alpha". Both end on the list page.
    for (const Cas& cas : {Cas{true, 1, dsEdit, "Alpha corrigé"}, Cas{false, 0, dsBrowse, "Alpha"}}) {
        SCOPED_TRACE(cas.reponse ? "Oui" : "Non");
        // The fixture lives through both rounds: without this, the second would find two questions
        // where it expects one.
        messages.clear();
        auto ecran = Ecran();
        Modifier(*ecran, QStringLiteral("Alpha corrigé"));
        // The error sits on the save button, which is not an input field. It must not keep the
        // question from being asked or the save from being pressed.
        AfficherErreurValidation(*ecran->BtnEnregistrer, QStringLiteral("hors des champs"));
        messages.answer(cas.reponse);
        QTest::mouseClick(ecran->BtnRetourListe, Qt::LeftButton);
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous enregistrer votre saisie ?")});
        EXPECT_EQ(ecran->Enregistrements, cas.enregistrements);
        EXPECT_EQ(ecran->Requete->State(), cas.etat);
        EXPECT_EQ(Libelle(*ecran->Requete), QString::fromUtf8(cas.libelle));
        EXPECT_EQ(ecran->TabPage->currentIndex(), Heritage::PageListe);
    }
}

TEST_F(ListeDetail, NavigationButtonsFollowThePlaceInTheList)
{
    // The states come in the order first, prior, next, last, so {false, false, true, true} means
    // that only forward moves are offered.
    const auto etat = [](const TFrmEssaiListeDetail& e) {
        const BoutonsNavigation& n = e.Navigation;
        return std::vector<bool>{n.BtnFirst->isEnabled(), n.BtnPrior->isEnabled(), n.BtnNext->isEnabled(), n.BtnLast->isEnabled()};
    };
    {
        auto ecran = Ecran();
        EXPECT_EQ(etat(*ecran), (std::vector<bool>{false, false, true, true})) << "just opened";
        QTest::mouseClick(ecran->Navigation.BtnNext, Qt::LeftButton);
        EXPECT_EQ(etat(*ecran), (std::vector<bool>{true, true, true, true})) << "in the middle";
        EXPECT_EQ(ecran->DbgListe->currentIndex().row(), 1);
        QTest::mouseClick(ecran->Navigation.BtnNext, Qt::LeftButton);
        // The click before this one goes from row 2 to row 3, and this one tries to go beyond the
        // last row.
        QTest::mouseClick(ecran->Navigation.BtnNext, Qt::LeftButton);
        EXPECT_EQ(etat(*ecran), (std::vector<bool>{true, true, false, false})) << "past the last";
        QTest::mouseClick(ecran->Navigation.BtnFirst, Qt::LeftButton);
        EXPECT_EQ(etat(*ecran), (std::vector<bool>{false, false, true, true})) << "back to the first";
        EXPECT_EQ(ecran->Requete->RecNo(), 1);
        QTest::mouseClick(ecran->Navigation.BtnLast, Qt::LeftButton);
        EXPECT_EQ(ecran->Requete->RecNo(), 3);
        EXPECT_EQ(etat(*ecran), (std::vector<bool>{true, true, false, false})) << "on the last";
    }
    auto vide = Ecran(0);
    // On an empty list there is nowhere to go, so the four buttons are off. The outer parentheses
    // keep the macro from splitting its argument at the comma.
    EXPECT_EQ(etat(*vide), (std::vector<bool>(4, false))) << "empty";
}

TEST_F(ListeDetail, ClosingTheSideMenuWidensLibelle)
{
    auto ecran = Ecran();
    std::vector<int> largeurs;
    // Notes each width the menu goes through. It returns false so that the resize still reaches
    // the widget.
    struct Espion : QObject {
        std::vector<int>* largeurs;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Resize)
                largeurs->push_back(static_cast<QWidget*>(o)->width());
            return false;
        }
    } espion;
    espion.largeurs = &largeurs;
    ecran->SV->installEventFilter(&espion);
    const int libelle = ecran->DbgListe->columnWidth(1);
    QTest::mouseClick(ecran->imgMenu, Qt::LeftButton);
    // The column is widened as soon as the click is handled, while the menu is still moving: its
    // width is waited for on the next line.
    EXPECT_EQ(ecran->DbgListe->columnWidth(1), libelle + TFrmListeDetail::ElargissementLibelle(ecran->logicalDpiX()));
    QTRY_COMPARE(ecran->SV->width(), 50);
    // Steps of 100 pixels, the last one cut short at the compact width.
    EXPECT_EQ(largeurs, (std::vector<int>{90, 50}));
    for (TBoutonCategorie* bouton : ecran->catMenuItems->Boutons())
        EXPECT_FALSE(bouton->LegendeVisible()) << bouton->objectName().toStdString();
    EXPECT_EQ(ecran->Contenu->geometry().left(), 50);

    QTest::mouseClick(ecran->imgMenu, Qt::LeftButton);
    // Reopening takes away exactly what closing added, so the column does not grow with repeated
    // clicks.
    EXPECT_EQ(ecran->DbgListe->columnWidth(1), libelle);
    QTRY_COMPARE(ecran->SV->width(), 190);
    for (TBoutonCategorie* bouton : ecran->catMenuItems->Boutons())
        EXPECT_TRUE(bouton->LegendeVisible()) << bouton->objectName().toStdString();
}

TEST(ListeDetailLibelle, WideningFollowsTheScreensDotsPerInch)
{
    // The widening is 140 pixels at 96 dots per inch and grows in proportion: 140 × 120 / 96 = 175
    // and 140 × 144 / 96 = 210.
    for (const auto& [ppp, ecart] : {std::pair{96, 140}, {120, 175}, {144, 210}})
        EXPECT_EQ(TFrmListeDetail::ElargissementLibelle(ppp), ecart) << ppp;
}

} // namespace
