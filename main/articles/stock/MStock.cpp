/*
 * Gives the stock windows their data: the grouped list of articles, the movements of one article,
 * and small lookups for prices, balances and types. An entry starts with an append, where
 * TblDetailStockNewRecord fills in defaults; the post goes through TblDetailStockBeforePost, which
 * can refuse it, and TblDetailStockAfterPost, which sends it to the database. The ART_CODE
 * parameter left in TblDetailStock decides whether its rows are read again after a write. The
 * entry window registered in Vue receives the focus when a field is refused.
 */
#include "MStock.h"

#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

using namespace donnees;

namespace {

// One row per article with movements, its entries of credit-note returns counting in the stock but
// not in the entries, and an average price of no movement 0. Grouped on the movements' code alone,
// so that the engine walks them in the article index's order and a packet costs only its rows.
const QString SqlStock = QStringLiteral(
    "SELECT S.ART_CODE, MAX(A.ART_LIBCOURT) AS ART_LIBCOURT, "
    "SUM(IIF(S.TYPE_STOCK = 'Entree' AND S.TYPE_MAJ IS NOT NULL AND S.TYPE_MAJ <> '' AND S.TYPE_MAJ <> 'Avoir facture', S.STOCK_QTE, NULL)) "
    "AS ENTREE, "
    "COALESCE(SUM(IIF(S.TYPE_STOCK = 'Sortie', S.STOCK_QTE, NULL)), 0) AS SORTIE, "
    "COALESCE(SUM(IIF(S.TYPE_STOCK = 'Entree', S.STOCK_QTE, NULL)), 0) - COALESCE(SUM(IIF(S.TYPE_STOCK = 'Sortie', S.STOCK_QTE, NULL)), 0) "
    "AS SOMME, "
    "MAX(A.ART_STOCK_LIMITE) AS ART_STOCK_LIMITE, "
    "COALESCE(SUM(IIF(S.TYPE_STOCK = 'Sortie', S.STOCK_QTE * S.PRIX_UNIT, NULL)), 0) "
    "/ NULLIF(COALESCE(SUM(IIF(S.TYPE_STOCK = 'Sortie', S.STOCK_QTE, NULL)), 1), 0) AS PRIX_SORTIE, "
    "COALESCE(SUM(IIF(S.TYPE_STOCK = 'Entree', S.STOCK_QTE * S.PRIX_UNIT, NULL)), 0) "
    "/ NULLIF(COALESCE(SUM(IIF(S.TYPE_STOCK = 'Entree', S.STOCK_QTE, NULL)), 1), 0) AS PRIX_ENTREE "
    "FROM STOCK S JOIN ARTICLES A ON A.ART_CODE = S.ART_CODE%1 GROUP BY S.ART_CODE ORDER BY S.ART_CODE");

void Formater(TField& Champ, const std::function<QString()>& Format)
{
    // Format is a function and is called at each display, so a changed price setting shows without
    // declaring the fields again. It is copied into the handler, which outlives this call.
    Champ.OnGetText
        = [Format](TField& Sender, QString& Texte, bool) { Texte = Sender.IsNull() ? QString() : FormatFloat(Format(), Sender.AsFloat()).trimmed(); };
}

} // namespace

TMdStock::TMdStock(QObject* owner)
    : QObject(owner)
{
    DeclarerLecture(TblStock, QStringLiteral("TblStock"), SqlStock.arg(QString()));
    DeclarerChamps(TblStock,
        {{"ART_CODE", ftString, 15, "Code Article"}, {"ART_LIBCOURT", ftString, 100, "Libellé court"}, {"ENTREE", ftFloat, 0, "Entrée"},
            {"SORTIE", ftFloat, 0, "Sortie"}, {"SOMME", ftFloat, 0, "Stock"}, {"ART_STOCK_LIMITE", ftFloat, 0, "Stock Limite"},
            {"PRIX_SORTIE", ftFloat, 0, "Prix moyen en sortie de stock"}, {"PRIX_ENTREE", ftFloat, 0, "Prix moyen en entrée de stock"}});
    for (const char* nom : {"ENTREE", "SORTIE", "SOMME", "ART_STOCK_LIMITE"})
        Formater(Champ(TblStock, nom), [] { return FormatMontant; });
    for (const char* nom : {"PRIX_ENTREE", "PRIX_SORTIE"})
        Formater(Champ(TblStock, nom), &TMdStock::FormatPrix);
    // Read by packets, so that a long list opens on its first rows.
    TblStock.PacketRecords = 100;
    Dsstock.SetDataSet(&TblStock);

    // ID identifies a row but is not among the columns written. The newest movement comes first,
    // the reverse of the chart's query, which runs from the oldest.
    DeclarerModifiable(TblDetailStock, UpdDetailStock, QStringLiteral("TblDetailStock"),
        QStringLiteral("SELECT * FROM STOCK WHERE ART_CODE = :ART_CODE ORDER BY ID DESC"), QStringLiteral("STOCK"), {QStringLiteral("ID")},
        {QStringLiteral("ART_CODE"), QStringLiteral("TYPE_STOCK"), QStringLiteral("STOCK_QTE"), QStringLiteral("DF_NUM"), QStringLiteral("DATE_MAJ"),
            QStringLiteral("TYPE_MAJ"), QStringLiteral("SUIVI_STOCK"), QStringLiteral("PRIX_UNIT"), QStringLiteral("UNITE")});
    DeclarerChamps(TblDetailStock,
        {{"ID", ftInteger}, {"ART_CODE", ftString, 15, "Produit"}, {"TYPE_STOCK", ftString, 6, "Type de stock"},
            {"STOCK_QTE", ftFloat, 0, "Quantité"}, {"DF_NUM", ftString, 15}, {"DATE_MAJ", ftDateTime}, {"TYPE_MAJ", ftString, 30},
            {"SUIVI_STOCK", ftFloat}, {"PRIX_UNIT", ftFloat, 0, "Prix unitaire"}, {"UNITE", ftString, 7}});
    Champ(TblDetailStock, "DATE_MAJ").OnGetText = [](TField& Sender, QString& Texte, bool) {
        Texte = Sender.IsNull() ? QString() : Sender.AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    };
    for (const char* nom : {"STOCK_QTE", "SUIVI_STOCK"})
        Formater(Champ(TblDetailStock, nom), [] { return FormatMontant; });
    Formater(Champ(TblDetailStock, "PRIX_UNIT"), &TMdStock::FormatPrix);
    // Append runs the first handler, Post the other two around it; the entry windows depend on
    // this order for the defaults, the checks and the writing.
    TblDetailStock.OnNewRecord = [this](TDataSet& ds) { TblDetailStockNewRecord(ds); };
    TblDetailStock.BeforePost = [this](TDataSet& ds) { TblDetailStockBeforePost(ds); };
    TblDetailStock.AfterPost = [this](TDataSet&) { TblDetailStockAfterPost(); };
    DsDetailStock.SetDataSet(&TblDetailStock);

    DeclarerLecture(TblDetailStock_Chart, QStringLiteral("TblDetailStock_Chart"),
        QStringLiteral("SELECT ID, DATE_MAJ, SUIVI_STOCK FROM STOCK WHERE ART_CODE = :ART_CODE ORDER BY ID"));
    DsDetailStock_Chart.SetDataSet(&TblDetailStock_Chart);
    // The parameter holds the article constant, so ID alone decides and the single row is the
    // latest movement.
    DeclarerLecture(QrSuiviStock, QStringLiteral("QrSuiviStock"),
        QStringLiteral("SELECT FIRST 1 SUIVI_STOCK FROM STOCK WHERE ART_CODE = :ART_CODE ORDER BY ART_CODE DESC, ID DESC"));
    DeclarerLecture(QrTypeStock, QStringLiteral("QrTypeStock"), QStringLiteral("SELECT ZON_CODE, DIF_LIB FROM PARAMS WHERE ZON_CODE = 'TYPE_STOCK'"));
    DsTypeStock.SetDataSet(&QrTypeStock);
    // Having one movement is enough to take an article out, so the initialisation is not offered
    // again for it.
    DeclarerLecture(QrArticle, QStringLiteral("QrArticle"),
        QStringLiteral("SELECT A.ART_CODE, A.ART_LIBCOURT FROM ARTICLES A WHERE A.ART_GESTION_STOCK = 'T' AND A.TYPE_ART = 'Biens' "
                       "AND A.ACTIF = 'T' AND NOT EXISTS (SELECT 1 FROM STOCK S WHERE S.ART_CODE = A.ART_CODE) ORDER BY A.ART_CODE"));
    DsArticle.SetDataSet(&QrArticle);
    DeclarerLecture(
        QrRechPUArticle, QStringLiteral("QrRechPUArticle"), QStringLiteral("SELECT ART_PRIX_ACHAT FROM ARTICLES WHERE ART_CODE = :ART_CODE"));
    DeclarerProcedure(SpValeurStock, QStringLiteral("SpValeurStock"), QStringLiteral("VALEUR_STOCK"));
    DeclarerProcedure(SpRecalculStock, QStringLiteral("SpRecalculStock"), QStringLiteral("RECALCULER_STOCK"));
}

TMdStock::~TMdStock()
{
    if (MdStock == this)
        MdStock = nullptr;
}

QString TMdStock::FormatPrix()
{
    // Without loaded settings the prices fall back to FormatMontant, and AfficherPrix compares
    // with that very value to choose two decimals.
    return ParamGeneraux && ParamGeneraux->WParamGeneAppli3Dec() ? QStringLiteral("### ##0.000;-### ##0.000;0.000") : FormatMontant;
}

void TMdStock::Rechercher(const QString& Code, const QString& Libelle, TFiltre Filtre)
{
    TConditionsRecherche conditions;
    conditions.Contient(QStringLiteral("A.ART_CODE"), QStringLiteral("CODE"), Code, true);
    conditions.Contient(QStringLiteral("A.ART_LIBCOURT"), QStringLiteral("LIBELLE"), Libelle);
    conditions.Etat(Filtre, QStringLiteral("A.ACTIF"));
    // Closed before its statement is replaced; the fields declared in the constructor serve for
    // both statements, so a search may change the conditions but not the columns.
    TblStock.Close();
    conditions.Preparer(TblStock, SqlStock);
    TblStock.Open();
}

double TMdStock::ValeurStock()
{
    return ExecuterProcedure(SpValeurStock, {}).ParamByName(QStringLiteral("VAL_STOCK")).AsFloat();
}

void TMdStock::RecalculerStock()
{
    // The walk below moves the current row, so the article is noted by its code and found again at
    // the end, or in the catch before the exception goes on to the caller.
    const QString courant = TblStock.IsEmpty() ? QString() : Champ(TblStock, "ART_CODE").AsString();
    const auto retour = [&] { TblStock.Locate(QStringLiteral("ART_CODE"), courant); };
    try {
        for (TblStock.First(); !TblStock.Eof(); TblStock.Next())
            ExecuterProcedure(SpRecalculStock, {{"ART_CODE", Champ(TblStock, "ART_CODE").AsString()}});
    } catch (...) {
        retour();
        throw;
    }
    retour();
}

double TMdStock::SoldeApres() const
{
    TSQuery& suivi = const_cast<TSQuery&>(QrSuiviStock);
    Rouvrir(suivi, {{"ART_CODE", Champ(TblDetailStock, "ART_CODE").AsString()}});
    const double quantite = Champ(TblDetailStock, "STOCK_QTE").AsFloat();
    // Anything but Sortie counts as an entry, a blank type included; the post refuses that one
    // afterwards.
    const double signe = Champ(TblDetailStock, "TYPE_STOCK").AsString() == QStringLiteral("Sortie") ? -1 : 1;
    // An article without movement starts from 0: a first entry of 5 gives 5, and an exit of 2
    // after it gives 5 - 2 = 3.
    const double precedent = suivi.IsEmpty() ? 0 : Champ(suivi, "SUIVI_STOCK").AsFloat();
    suivi.Close();
    return precedent + signe * quantite;
}

void TMdStock::OuvrirDetail(const QString& ArtCode)
{
    Rouvrir(TblDetailStock, {{"ART_CODE", ArtCode}});
    Rouvrir(TblDetailStock_Chart, {{"ART_CODE", ArtCode}});
}

void TMdStock::TblDetailStockNewRecord(TDataSet& ds)
{
    // The list's current article is the default, and no article at all when the list is closed or
    // empty; the price is 0 if the lookup below finds no row.
    const QString article = TblStock.Active() && !TblStock.IsEmpty() ? Champ(TblStock, "ART_CODE").AsString() : QString();
    const QDateTime moment = Maintenant();
    Rouvrir(QrRechPUArticle, {{"ART_CODE", article}});
    const double prix = QrRechPUArticle.IsEmpty() ? 0 : Champ(QrRechPUArticle, "ART_PRIX_ACHAT").AsFloat();
    QrRechPUArticle.Close();
    Champ(ds, "ART_CODE").SetAsString(article);
    Champ(ds, "TYPE_STOCK").SetAsString(QString());
    Champ(ds, "STOCK_QTE").SetAsFloat(0);
    Champ(ds, "DF_NUM").SetAsString(QString());
    // Recorded to the minute.
    Champ(ds, "DATE_MAJ").SetValue(QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute())));
    Champ(ds, "TYPE_MAJ").SetAsString(QStringLiteral("Saisie manuelle"));
    Champ(ds, "PRIX_UNIT").SetAsFloat(prix);
}

void TMdStock::Refuser(const QString& Controle)
{
    // The focus is set first because Abort raises an exception and does not return. It stops the
    // post, and the row stays open for correction.
    if (Vue)
        Vue->FocusControle(Controle);
    Abort();
}

void TMdStock::TblDetailStockBeforePost(TDataSet& ds)
{
    // No article, no movement: the initialisation leaves it to be chosen.
    if (ErreurChampAlphaNonRenseigne(Champ(ds, "ART_CODE")))
        Refuser(QStringLiteral("EdArtCode"));
    // The checks need no return after a refusal, since Refuser leaves by exception: only the first
    // field at fault is pointed out.
    if (ErreurChampAlphaNonRenseigne(Champ(ds, "TYPE_STOCK")))
        Refuser(QStringLiteral("EdTypeStock"));
    if (ErreurChampNumNonRenseigne(Champ(ds, "STOCK_QTE")))
        Refuser(QStringLiteral("EdStockQte"));
    if (ErreurChampNumNonRenseigne(Champ(ds, "PRIX_UNIT")))
        Refuser(QStringLiteral("EdPrixUnit"));
}

void TMdStock::TblDetailStockAfterPost()
{
    // A failed write leaves the row in the cache and must not reach the reopening below, which
    // would drop it; Enregistrer sees it pending and can send it again.
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&TblDetailStock}))
        return;
    // The rows as the database wrote them, each with the balance its trigger gave.
    const QString article = TblDetailStock.ParamByName(QStringLiteral("ART_CODE")).AsString();
    // The initialisation opened the query with an empty code, so its row stays current and
    // OuvrirInitialisationStock can still read the article from it.
    if (!article.isEmpty())
        Rouvrir(TblDetailStock, {{"ART_CODE", article}});
}
