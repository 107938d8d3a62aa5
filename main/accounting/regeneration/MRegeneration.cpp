/*
 * Declares and opens the queries that feed the regeneration, and rebuilds a stored document's
 * lines in the form the layouts print. A kind is first counted and listed for the year; then, for
 * a row of its list, the document or the deposit is opened with its customer. PreparerLignes comes
 * after OuvrirDocument, since it takes the number, the type and the entry mode from QrDocument.
 * The lines go to a working set shared through MdBaseFactDev, so preparing a document replaces the
 * lines of the one before.
 */
#include "MRegeneration.h"

#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "ReadGuard.h"
#include "TotauxDocument.h"
#include "UPaiCom1.h"

#include <QDateTime>

#include <utility>

using namespace donnees;

namespace {

// The settled documents of the year: the rows a list reads, and their count.
struct TSelection {
    // Fragments joined as they are: Condition and Ordre carry their own leading space.
    QString Colonnes, Source, Condition, Ordre;
    QString Liste() const { return QStringLiteral("Select ") + Colonnes + QStringLiteral(" From ") + Source + Condition + Ordre; }
    // Built from the same Source and Condition as Liste, so that the count shown in the wait
    // window matches the rows the loop will walk.
    QString Compte() const { return QStringLiteral("Select Count(*) As NB From ") + Source + Condition; }
};

// Type goes into the text of the query, not into a parameter; it receives the fixed codes given in
// the constructor.
TSelection Documents(const char* Type)
{
    return {QStringLiteral("DF_NUM, DF_DATE, CLI_CODE"), QStringLiteral("FACTDEV"),
        QStringLiteral(" Where ID_EXERCICE = :ID And DF_TYPE = '%1' And DF_VALIDE = 'T' And DF_REGLEE = 'T'").arg(QLatin1String(Type)),
        QStringLiteral(" Order By DF_NUM")};
}

// A deposit belongs to the year of its invoice, whose date decides its VAT.
const TSelection Acomptes{QStringLiteral("A.DF_NUM, A.DF_FACT_ASS, A.CLI_CODE, F.DF_DATE"),
    QStringLiteral("FACTACT A Join FACTDEV F On F.DF_NUM = A.DF_FACT_ASS And F.DF_TYPE = 'FA'"),
    QStringLiteral(" Where A.DF_VALIDE = 'T' And A.DF_REGLEE = 'T' And F.ID_EXERCICE = :ID"), QStringLiteral(" Order By A.DF_NUM")};

// The columns a printed line takes from the stored one, under its name there.
const std::pair<const char*, const char*> colonnesLigne[] = {{"ID_EXERCICE", "ID_EXERCICE"}, {"DF_NUM", "DF_NUM"}, {"DF_LIG", "DF_LIG"},
    {"ART_CODE", "ART_CODE"}, {"ART_LIBCOURT", "ART_LIBCOURT"}, {"ART_QTE", "ART_QTE"}, {"ART_PU", "ART_PU"}, {"ART_PU_HT", "ART_PU_HT"},
    {"DF_MNT_LIG", "DF_MNT_LIG"}, {"DF_MNT_LIG_HT", "DF_MNT_LIG_HT"}, {"DF_REMISE", "DF_REMISE"}, {"DF_TYPE_REMISE", "DF_TYPE_REMISE"},
    {"ART_DESIGNATION", "ART_DESIGNATION"}, {"DF_NB_LIG", "DF_NB_LIG"}, {"TYP_ART", "TYPE_ART"}, {"CODE_EP", "CODE_EP"}, {"MNT_EP", "MNT_EP"},
    {"ART_UNITE", "UNITE"}, {"SERV_PERS", "SERV_PERS"}, {"ART_LIEN_WEB", "ART_LIEN_WEB"}, {"DF_TYPE_TVA", "DF_TYPE_TVA"}};

} // namespace

TMdRegeneration::TMdRegeneration(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdRegeneration"));
    const std::pair<TGenreRegenere, TSelection> selections[] = {{TGenreRegenere::Factures, Documents("FA")}, {TGenreRegenere::Acomptes, Acomptes},
        {TGenreRegenere::Avoirs, Documents("AV")}, {TGenreRegenere::AvoirsAcomptes, Documents("AA")}};
    // Runs parallel to selections: the pair at index i names the list and the counter of the kind
    // at index i, so both tables change together.
    const char* const noms[][2] = {{"QrFA_REGLEE", "QrCptFA"}, {"QrAC_REGLEE", "QrCptAC"}, {"QrAV_Reglee", "QrCptAV"}, {"QRAA_Reglee", "QrCptAVAA"}};
    for (int i = 0; i < 4; ++i) {
        const auto [liste, compteur] = Requetes(selections[i].first);
        DeclarerLecture(*liste, QString::fromLatin1(noms[i][0]), selections[i].second.Liste());
        DeclarerLecture(*compteur, QString::fromLatin1(noms[i][1]), selections[i].second.Compte());
    }
    DeclarerLecture(QrDocument, QStringLiteral("QrDocument"), QStringLiteral("Select * From FACTDEV Where DF_NUM = :DF_NUM And DF_TYPE = :DF_TYPE"));
    DeclarerLecture(QrLigDF, QStringLiteral("QrLigDF"),
        QStringLiteral("Select * From LIGNE_DF Where DF_NUM = :DF_NUM And DF_TYPE = :DF_TYPE Order By DF_NB_LIG, DF_LIG"));
    DeclarerLecture(TblFactOpt, QStringLiteral("TblFactOpt"), QStringLiteral("Select * From FACTOPT Where DF_NUM = :DF_NUM And DF_TYPE = :DF_TYPE"));
    // The left join keeps the deposit even when its customer is not found, with an empty name.
    DeclarerLecture(QrFactureAC, QStringLiteral("QrFactureAC"),
        QStringLiteral("Select A.*, C.CLI_RAISOC From FACTACT A Left Join CLIENT C On C.CLI_CODE = A.CLI_CODE Where A.DF_NUM = :DF_NUM"));
    DeclarerLecture(QrClient, QStringLiteral("QrClient"), QStringLiteral("Select * From CLIENT Where CLI_CODE = :CLI_CODE"));
    DeclarerLecture(QrAvoirRbt_Edt, QStringLiteral("QrAvoirRbt_Edt"),
        QStringLiteral("Select MNT_REMBOURSE, MNT_REMBOURSE_TVA From CLI_AVOIR Where DF_AVOIR = :DF_AVOIR"));
}

// The last kind leaves the switch and is answered by the final return, which gives the function a
// result on every path.
std::pair<TSQuery*, TSQuery*> TMdRegeneration::Requetes(TGenreRegenere Genre)
{
    switch (Genre) {
    case TGenreRegenere::Factures:
        return {&QrFA_REGLEE, &QrCptFA};
    case TGenreRegenere::Acomptes:
        return {&QrAC_REGLEE, &QrCptAC};
    case TGenreRegenere::Avoirs:
        return {&QrAV_Reglee, &QrCptAV};
    case TGenreRegenere::AvoirsAcomptes:
        break;
    }
    return {&QRAA_Reglee, &QrCptAVAA};
}

TSQuery& TMdRegeneration::Liste(TGenreRegenere Genre)
{
    return *Requetes(Genre).first;
}

// Reopens the counter for the year at each call and leaves the list untouched, so all the kinds
// can be counted before any list is opened.
int TMdRegeneration::Nombre(TGenreRegenere Genre, int IdExercice)
{
    TSQuery& compteur = *Requetes(Genre).second;
    Rouvrir(compteur, {{"ID", IdExercice}});
    return Champ(compteur, "NB").AsInteger();
}

void TMdRegeneration::OuvrirListe(TGenreRegenere Genre, int IdExercice)
{
    Rouvrir(Liste(Genre), {{"ID", IdExercice}});
}

void TMdRegeneration::OuvrirDocument(const QString& Numero, const QString& Type)
{
    Rouvrir(QrDocument, {{"DF_NUM", Numero}, {"DF_TYPE", Type}});
    Rouvrir(TblFactOpt, {{"DF_NUM", Numero}, {"DF_TYPE", Type}});
    // Last, because the customer's code is read from the document just opened.
    Rouvrir(QrClient, {{"CLI_CODE", Champ(QrDocument, "CLI_CODE").AsString()}});
}

void TMdRegeneration::OuvrirAcompte(const QString& Numero, const QString& Facture)
{
    Rouvrir(QrDocument, {{"DF_NUM", Facture}, {"DF_TYPE", QStringLiteral("FA")}});
    Rouvrir(QrFactureAC, {{"DF_NUM", Numero}});
    // The customer is the one on the deposit itself, not the one on its invoice.
    Rouvrir(QrClient, {{"CLI_CODE", Champ(QrFactureAC, "CLI_CODE").AsString()}});
}

void TMdRegeneration::OuvrirRemboursements(const QString& Avoir)
{
    Rouvrir(QrAvoirRbt_Edt, {{"DF_AVOIR", Avoir}});
}

void TMdRegeneration::PreparerLignes()
{
    // Each posted line asks its rate of the database: one read-only transaction for them all.
    const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
    const QString numero = Champ(QrDocument, "DF_NUM").AsString();
    const QString type = Champ(QrDocument, "DF_TYPE").AsString();
    Rouvrir(QrLigDF, {{"DF_NUM", numero}, {"DF_TYPE", type}});
    TClientDataSet& lignes = MdBaseFactDev->CdsLigFact;
    // The working set is emptied when an earlier document has already created it; otherwise its
    // structure is created here.
    if (lignes.Active())
        lignes.EmptyDataSet();
    else
        lignes.CreateDataSet();

    // True for credit notes on invoices only; the type decides below how the line amount is
    // computed.
    const bool avoir = type == QLatin1String("AV");
    // Anything but 'T', an empty value included, counts as entry without VAT, so the lines and the
    // breakdown receive a clean 'T' or 'F'.
    const QString facturerTTC = Champ(QrDocument, "FACTURER_TTC").AsString() == oui ? oui : non;
    const bool ttc = facturerTTC == oui;
    const QString typeRemise = Champ(QrDocument, "DF_TYPE_REMISE").AsString();
    const double remise = Champ(QrDocument, "DF_REMISE").AsFloat();

    for (QrLigDF.First(); !QrLigDF.Eof(); QrLigDF.Next()) {
        // Most columns keep their name in the copy, but TYPE_ART becomes TYP_ART and UNITE becomes
        // ART_UNITE.
        lignes.Append();
        for (const auto& [cible, source] : colonnesLigne)
            Champ(lignes, cible).SetValue(Champ(QrLigDF, source).Value());
        Champ(lignes, "SELECTED").SetAsString(non);
        Champ(lignes, "FACTURER_TTC").SetAsString(facturerTTC);

        const double quantite = Champ(QrLigDF, "ART_QTE").AsFloat();
        // Price and stored amount are taken from the same side, both with VAT or both without, as
        // the document was entered; mixing them would falsify the discount worked out below.
        const double prix = Champ(QrLigDF, ttc ? "ART_PU" : "ART_PU_HT").AsFloat();
        const double base = Champ(QrLigDF, ttc ? "DF_MNT_LIG" : "DF_MNT_LIG_HT").AsFloat();
        const QString typeLigne = Champ(QrLigDF, "DF_TYPE_REMISE").AsString();
        const double remiseLigne = Champ(QrLigDF, "DF_REMISE").AsFloat();
        double montantRemise = 0;
        // The codes P, M and A take a percentage, an amount or nothing off. With a quantity of 3,
        // a price of 10 and a stored amount of 30, P at 10 gives a net of 27 and a discount of 3,
        // while M at 5 gives 25 and 5. With A the net stays 30 and the discount is 0. Under
        // another code the two discount columns are not filled and montantRemise stays 0.
        if (typeLigne == QLatin1String("P") || typeLigne == QLatin1String("M") || typeLigne == QLatin1String("A")) {
            double net = prix * quantite;
            if (typeLigne == QLatin1String("P"))
                net = (100 - remiseLigne) / 100 * net;
            else if (typeLigne == QLatin1String("M"))
                net -= remiseLigne;
            montantRemise = typeLigne == QLatin1String("A") ? 0 : base - net;
            Champ(lignes, "DF_MNT_HT_REMISE").SetAsFloat(net);
            Champ(lignes, "DF_MNT_REMISE").SetAsFloat(montantRemise);
        }
        // A credit note prints its stored line amount less its discount, to the cent.
        const double net = avoir ? arrondi(base - montantRemise, 2) : prix * quantite - montantRemise;
        // In spite of its name, the column holds an amount without VAT when the document was
        // entered without VAT. With the P line above, an invoice gives 3 * 10 - 3 = 27.
        Champ(lignes, "DF_MNT_LIG_TTC").SetAsFloat(net);

        const QString code = Champ(QrLigDF, "DF_TYPE_TVA").AsString();
        // The rate is asked for by the line's VAT code at each pass, which is what the transaction
        // opened at the top serves.
        Champ(lignes, "DF_TAUX_TVA").SetAsFloat(TauxTVACode(code));
        lignes.Post();
    }
    // The breakdown is made once all the lines are posted, with the discount of the document
    // itself, distinct from those of its lines.
    MdBaseFactDev->VentilerTabTVA(numero, type, typeRemise, facturerTTC, remise);
    // The loop left the set on its last line; the layout starts from the first.
    lignes.First();
}
