// The member companies of a cooperative, on a company opened by the add-on's own start: a new
// member from its SIRET, filled from its establishment at a scripted INSEE, or refused with its
// reason and nothing written.

#include "AppSettings.h"
#include "ColonnesGrille.h"
#include "InseeFixture.h"
#include "FCooperative_Ent.h"
#include "MCooperative_Ent.h"
#include "SelectRows.h"
#include "ServeursHttp.h"
#include "ServiceInsee.h"

#include <QAction>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

QJsonObject Reponse(int Statut, const QJsonValue& Corps, const QString& Texte = QString())
{
    return ReponseScriptee(Statut, Corps, Texte);
}

// Builds the establishment as INSEE nests it. The SIREN is the first nine digits of the SIRET, so
// 73282932000074 gives 732829320, the value the first test expects in ENT_SIREN.
QJsonObject Etablissement(const QString& Siret)
{
    // The street reaches the database as one text: number, type and name joined with spaces give
    // "3 AV DES TILLEULS" in ADR_ENT.
    const QJsonObject adresse{{QStringLiteral("numeroVoieEtablissement"), "3"}, {QStringLiteral("typeVoieEtablissement"), "AV"},
        {QStringLiteral("libelleVoieEtablissement"), "DES TILLEULS"}, {QStringLiteral("codePostalEtablissement"), "69003"},
        {QStringLiteral("libelleCommuneEtablissement"), "LYON 3EME"}};
    // The company name is a JSON null while the person's names are filled, so ENTREPRISE has to be
    // built from the person: "(EI) Marie DURAND". A name given here would no longer exercise that
    // branch.
    const QJsonObject unite{{QStringLiteral("dateCreationUniteLegale"), "2015-06-01"}, {QStringLiteral("nomUniteLegale"), "DURAND"},
        {QStringLiteral("prenomUsuelUniteLegale"), "Marie"}, {QStringLiteral("activitePrincipaleUniteLegale"), "88.10A"},
        {QStringLiteral("denominationUniteLegale"), QJsonValue::Null}};
    return QJsonObject{{QStringLiteral("etablissement"), QJsonObject{{QStringLiteral("siren"), Siret.left(9)}, {QStringLiteral("siret"), Siret},
                                                             {QStringLiteral("adresseEtablissement"), adresse}, {QStringLiteral("uniteLegale"), unite}}}};
}

// The helpers see the two sides of a save: Ajouter drives the form as far as the page it ends on,
// and Adherents reads the table with its own query, so a row shown in the grid but never written
// is noticed.
struct CooperativeEntTest : InseeFixture {
    // Types the SIRET on the detail of "CREER" and saves; the page shown afterwards.
    int Ajouter(TFrmCooperative_Ent& Fiche, const QString& Siret)
    {
        Fiche.ActCreer->trigger();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(Fiche.TabPage->currentIndex(), 1);
        Fiche.EdSIRET->setText(Siret);
        Fiche.BtnEnregistrer->click();
        // Page 0 is the list and page 1 the detail, so 0 means the member was saved and 1 that it
        // was refused. The index is read right after the click, which needs the requests to INSEE
        // to be over when click() returns.
        return Fiche.TabPage->currentIndex();
    }
    // The order of the columns is part of the contract: tests compare whole rows with it, and one
    // reads the SIRET at index 5. The sort on NUM_ADHERENT makes the position of a row
    // predictable.
    QList<QVariantList> Adherents()
    {
        return selectRows(base().Attachment(),
            QStringLiteral("SELECT NUM_ADHERENT, ENTREPRISE, ADR_ENT, CODE_POSTAL, COMMUNE, SIRET, ENT_APE, ENT_SIREN, DATE_DEBUT_ACT "
                           "FROM COOP_ENTREPRISE ORDER BY NUM_ADHERENT"));
    }
};

TEST_F(CooperativeEntTest, ANewMemberIsFilledFromItsSiretAndListedUnderTheNextNumber)
{
    // Number 4 on a lone member tells the numbering rules apart: the new member must get 5, one
    // above the highest number, where counting the rows would give 2.
    inserer(QStringLiteral("COOP_ENTREPRISE"),
        {{QStringLiteral("NUM_ADHERENT"), 4}, {QStringLiteral("ENTREPRISE"), QStringLiteral("Jardins Verts")}, {QStringLiteral("SIRET"), QStringLiteral("44306184100047")}});
    // Each route is a method and a path with its list of answers. The SIRET is part of the second
    // path, so a request for another one would not match it.
    ServeurScripte serveur({{QStringLiteral("POST /token"), QJsonArray{Reponse(200, QJsonObject{{QStringLiteral("access_token"), "jeton-insee"}})}},
        {QStringLiteral("GET /entreprises/sirene/V3/siret/73282932000074"), QJsonArray{Reponse(200, Etablissement(QStringLiteral("73282932000074")))}}});
    Compte(serveur);
    EXPECT_TRUE(Ouvrir<TFrmCooperative_Ent>(QStringLiteral("FrmCooperative_Ent"), [&](TFrmCooperative_Ent& fiche) {
        EXPECT_EQ(Ajouter(fiche, QStringLiteral("73282932000074")), 0);
        // The list's dataset must stand on the new member after the save, since its current row is
        // the one read here.
        const TQuery& liste = fiche.Module->TblCoopEntreprise;
        EXPECT_EQ(liste.FieldByName(QStringLiteral("NUM_ADHERENT")).AsInteger(), 5);
        EXPECT_EQ(fiche.DbgListe->model()->rowCount(), 2);
    }));
    // Row 1 is the new member, as 5 sorts after 4. value() gives an empty row when the member is
    // missing, so the comparison fails instead of reading out of range.
    EXPECT_EQ(Adherents().value(1),
        (QVariantList{5, QStringLiteral("(EI) Marie DURAND"), QStringLiteral("3 AV DES TILLEULS"), QStringLiteral("69003"), QStringLiteral("LYON 3EME"),
            QStringLiteral("73282932000074"), QStringLiteral("88.10A"), QStringLiteral("732829320"), QDate(2015, 6, 1)}));
    // Fatal, because at(1) below needs the second request. The first one fetched the token and the
    // second must carry it as its bearer.
    ASSERT_EQ(serveur.demandes().size(), 2);
    EXPECT_EQ(serveur.demandes().at(1).value(QStringLiteral("entetes")).toObject().value(QStringLiteral("authorization")).toString(),
        QStringLiteral("Bearer jeton-insee"));
    EXPECT_TRUE(messages.calls().empty());
}

// A member as wide as a user's: a long company name and town.
TEST_F(CooperativeEntTest, EveryColumnOfTheMembersLiesWholeInsideTheGrid)
{
    inserer(QStringLiteral("COOP_ENTREPRISE"),
        {{QStringLiteral("NUM_ADHERENT"), 12}, {QStringLiteral("ENTREPRISE"), QStringLiteral("(EI) Marie-Christine DURAND-LAURENTIN")},
            {QStringLiteral("SIRET"), QStringLiteral("44306184100047")}, {QStringLiteral("CODE_POSTAL"), QStringLiteral("73500")},
            {QStringLiteral("COMMUNE"), QStringLiteral("SAINT-MARTIN-DE-LA-PORTE")}, {QStringLiteral("DATE_DEBUT_ACT"), QDate(2015, 6, 1)}});
    EXPECT_TRUE(Ouvrir<TFrmCooperative_Ent>(QStringLiteral("FrmCooperative_Ent"), [&](TFrmCooperative_Ent& fiche) {
        // Fatal, since an empty grid would give the two width checks no long text to measure.
        ASSERT_EQ(fiche.DbgListe->model()->rowCount(), 1);
        // Joined into one text so that a failure prints what the helper returned; an empty text
        // means it returned nothing.
        EXPECT_EQ(ColonnesHorsVue(fiche).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(ColonnesCoupees(fiche).join(QLatin1Char('\n')).toStdString(), "");
    }));
}

TEST_F(CooperativeEntTest, CreerOnTheDetailAsksToSaveOrCancelFirstAndKeepsTheSiretTyped)
{
    EXPECT_TRUE(Ouvrir<TFrmCooperative_Ent>(QStringLiteral("FrmCooperative_Ent"), [&](TFrmCooperative_Ent& fiche) {
        fiche.ActCreer->trigger();
        ASSERT_EQ(fiche.TabPage->currentIndex(), 1);
        fiche.EdSIRET->setText(QStringLiteral("73282932000074"));
        // The second "CREER" comes while a SIRET is typed but not saved. It must neither start
        // another member nor clear the field.
        fiche.ActCreer->trigger();
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList{QString::fromUtf8("Vous devez enregistrer ou annuler vos modifications avant de créer une entreprise adhérente")});
        EXPECT_EQ(fiche.TabPage->currentIndex(), 1);
        EXPECT_EQ(fiche.EdSIRET->text(), QStringLiteral("73282932000074"));
    }));
    // Read once the window has been closed, so it also shows that closing did not save the SIRET
    // left in the field.
    EXPECT_TRUE(Adherents().isEmpty());
}

// "Annuler", confirmed, adds nothing and leaves no blank row; "Retour à la liste" with a SIRET typed
// asks to save, and yes adds the member.
TEST_F(CooperativeEntTest, AnnulerDropsTheNewMemberAndRetourALaListeOffersToSaveIt)
{
    ServeurScripte serveur({{QStringLiteral("POST /token"), QJsonArray{Reponse(200, QJsonObject{{QStringLiteral("access_token"), "jeton-insee"}})}},
        {QStringLiteral("GET /entreprises/sirene/V3/siret/73282932000074"), QJsonArray{Reponse(200, Etablissement(QStringLiteral("73282932000074")))}}});
    Compte(serveur);
    EXPECT_TRUE(Ouvrir<TFrmCooperative_Ent>(QStringLiteral("FrmCooperative_Ent"), [&](TFrmCooperative_Ent& fiche) {
        // Goes through the menu item and the keyboard, unlike Ajouter, which triggers the action
        // and sets the text directly.
        const auto saisir = [&fiche] {
            ClickMenuItem(&fiche, QStringLiteral("CREER"));
            TypeText(fiche.EdSIRET, QStringLiteral("73282932000074"), AfterTyping::Stay);
        };
        saisir();
        // The answer is set before the click, because the question is asked while the click is
        // being handled.
        messages.answer(true);
        ClickButton(&fiche, QStringLiteral("BtnAnnuler"));
        EXPECT_EQ(fiche.TabPage->currentIndex(), 0);
        EXPECT_EQ(fiche.DbgListe->model()->rowCount(), 0);
        EXPECT_TRUE(Adherents().isEmpty());

        // The same SIRET again: it is accepted only if the cancelled entry left nothing behind, as
        // a SIRET already in the table is refused.
        saisir();
        messages.answer(true);
        ClickButton(&fiche, QStringLiteral("BtnRetourListe"));
        EXPECT_EQ(fiche.TabPage->currentIndex(), 0);
        EXPECT_EQ(fiche.DbgListe->model()->rowCount(), 1);
    }));
    // Both questions were answered yes, so their order is what ties each to its button: cancelling
    // first, then saving on the way back to the list.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?"), QStringLiteral("Voulez-vous enregistrer votre saisie ?")}));
    EXPECT_EQ(Adherents().value(0).value(5), QStringLiteral("73282932000074"));
}

// Each refusal is told, the detail stays open for another SIRET and no member is written; the
// detail given up, the list shows no half-filled row.
TEST_F(CooperativeEntTest, ASiretRefusedAddsNoMember)
{
    // Serves two purposes: it is the member N° 1 named by the "already a member" refusal, and the
    // single row that must be left in the list after each case.
    inserer(QStringLiteral("COOP_ENTREPRISE"),
        {{QStringLiteral("NUM_ADHERENT"), 1}, {QStringLiteral("ENTREPRISE"), QStringLiteral("Jardins Verts")}, {QStringLiteral("SIRET"), QStringLiteral("44306184100047")}});
    // One refusal: the SIRET typed, the two answers the server holds ready, then what must be
    // seen. The answers are filled even where no request is expected, so a check that let the
    // SIRET through would show up as extra requests.
    struct Cas {
        const char* nom;
        QString siret;
        QJsonObject jeton;
        QJsonObject etablissement;
        int appels; // requests the service received
        Kind genre;
        QString message;
    };
    const QJsonObject jetonAccorde = Reponse(200, QJsonObject{{QStringLiteral("access_token"), "jeton-insee"}});
    const QJsonObject trouve = Reponse(200, Etablissement(QStringLiteral("73282932000074")));
    // Ordered by how far the save gets: no request when the SIRET itself is refused, one when the
    // token is, two when the establishment's answer is. The wrong key differs by its last digit:
    // the Luhn sum of 73282932000074 is 50, a multiple of ten, and ending in 5 it is 51. The SIRET
    // of the existing member has a valid key, so it gets as far as the duplicate check.
    const Cas cas[] = {
        {"blank", QString(), jetonAccorde, trouve, 0, Kind::Info, QStringLiteral("Veuillez saisir le numéro de SIRET de l'entreprise adhérente")},
        {"short", QStringLiteral("7328293200007"), jetonAccorde, trouve, 0, Kind::Info, QStringLiteral("Le numéro de SIRET doit faire 14 caractères")},
        {"wrong key", QStringLiteral("73282932000075"), jetonAccorde, trouve, 0, Kind::Info,
            QStringLiteral("Le numéro de SIRET est incorrect, veuillez vérifier votre saisie.")},
        {"already a member", QStringLiteral("44306184100047"), jetonAccorde, trouve, 0, Kind::Info,
            QStringLiteral("L'entreprise de ce SIRET est déjà adhérente de la coopérative (adhérent N° 1)")},
        {"token refused", QStringLiteral("73282932000074"), Reponse(401, QJsonObject{}, QStringLiteral("Unauthorized")), trouve, 1, Kind::Erreur,
            QStringLiteral("Erreur code : 401 Unauthorized / Erreur lors de la génération du token")},
        {"unknown at INSEE", QStringLiteral("73282932000074"), jetonAccorde, Reponse(404, QJsonObject{}), 2, Kind::Info, InseeAucunResultat},
        {"undocumented status", QStringLiteral("73282932000074"), jetonAccorde, Reponse(429, QJsonObject{}), 2, Kind::Info,
            QStringLiteral("Le service de l'INSEE n'a donné aucune donnée pour ce SIRET, l'entreprise n'a pas été ajoutée")},
        {"unreadable answer", QStringLiteral("73282932000074"), jetonAccorde, Reponse(200, QStringLiteral("<html/>")), 2, Kind::Erreur, InseeIllisible},
    };
    // Whole rows are kept, not a count, so a refusal that altered the existing member would be
    // noticed too.
    const QList<QVariantList> avant = Adherents();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Messages accumulate between cases; without this the count of one below would include
        // those of earlier refusals.
        messages.clear();
        // A new server for each case, so that the requests counted at the end are its own.
        ServeurScripte serveur({{QStringLiteral("POST /token"), QJsonArray{c.jeton}},
            {QStringLiteral("GET /entreprises/sirene/V3/siret/73282932000074"), QJsonArray{c.etablissement}}});
        Compte(serveur);
        EXPECT_TRUE(Ouvrir<TFrmCooperative_Ent>(QStringLiteral("FrmCooperative_Ent"), [&](TFrmCooperative_Ent& fiche) {
            EXPECT_EQ(Ajouter(fiche, c.siret), 1);
            // Counted before "Annuler", whose confirmation would add a second message.
            EXPECT_EQ(messages.calls().size(), 1u);
            messages.answer(true);
            ClickButton(&fiche, QStringLiteral("BtnAnnuler"));
            // Cancelling must take the dataset out of its insertion; otherwise the list would
            // still hold the unfinished row.
            EXPECT_EQ(fiche.Module->TblCoopEntreprise.State(), dsBrowse);
            EXPECT_EQ(fiche.DbgListe->model()->rowCount(), 1);
        }));
        // Filtering by kind leaves out the question asked by "Annuler", which is an InfoAsk.
        EXPECT_EQ(messages.textsOf(c.genre), QStringList{c.message});
        EXPECT_EQ(serveur.demandes().size(), c.appels);
        EXPECT_EQ(Adherents(), avant);
    }
}

} // namespace
