/*
 * Loads, checks and writes the payment modes and their bank commissions. The constructor declares
 * the queries and attaches handlers to them: for modes and commission rows, the handler before a
 * post checks the row and leaves by Abort when it is refused, and the one after it writes to the
 * database. Intervals are checked in EnregistrerIntervalle instead, before their post.
 * OuvrirCommission must come first on the commission side, because it sets code_, the mode on
 * which the later steps work. CommissionsVar mirrors the intervals in memory and has to follow
 * each change of their query.
 */
#include "MModePaiement.h"

#include "DeclarationModule.h"
#include "DecimalText.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

#include <algorithm>

using donnees::Rouvrir;

namespace {

// CommissionFixe and CommissionVariable compare their flag with this text, so an empty flag counts
// as off.
const QString T = QStringLiteral("T");
const QString F = QStringLiteral("F");
const QString FormatGrille = QStringLiteral("### ##0.00;### ##0.00;-");

// The term of a number of days.
constexpr int ChoixJours = 4;

// True in both entry states, so a caller does not call Edit on a row that is still being inserted.
bool EnSaisie(const TDataSet& DataSet)
{
    return DataSet.State() == dsEdit || DataSet.State() == dsInsert;
}

// Closing before opening makes the query read its rows again, even for the same code.
// ChangerVariable needs this to drop rows that a stored procedure has deleted in the database.
void OuvrirSurCode(TSQuery& Requete, const QString& Code)
{
    Requete.Close();
    Requete.ParamByName(QStringLiteral("CODE")).SetValue(Code);
    Requete.Open();
}

// Ticking one end-of-month flag drops the other one.
void Exclusif(TField& Champ, const QString& Autre)
{
    // With FIN_MOIS_2 at T, setting FIN_MOIS to T puts FIN_MOIS_2 back to F. The two handlers
    // cannot chase each other: a field that has just become F fails the first test.
    Champ.OnChange = [Autre](TField& Sender) {
        TField& autre = Sender.DataSet().FieldByName(Autre);
        if (Sender.AsString() == T && autre.AsString() == T)
            autre.SetAsString(F);
    };
}

} // namespace

TMdModePaiement::TMdModePaiement(QObject* owner)
    : TDonneesReference(QStringLiteral("QrModePai"), QStringLiteral("SELECT * FROM TYPE_PAIEMENT ORDER BY CODE"), QStringLiteral("TYPE_PAIEMENT"),
        {QStringLiteral("CODE")},
        {QStringLiteral("CODE"), QStringLiteral("LIBELLE"), QStringLiteral("PAIEMENT"), QStringLiteral("CHOIX"), QStringLiteral("JOURS"),
            QStringLiteral("FIN_MOIS"), QStringLiteral("FIN_MOIS_2"), QStringLiteral("RECETTE"), QStringLiteral("COMM_BANQ"),
            QStringLiteral("COMPTE"), QStringLiteral("NOM_A_AFFICHER")},
        owner)
{
    setObjectName(QStringLiteral("MdModePaiement"));
    UpdModPai.setObjectName(QStringLiteral("UpdModPai"));
    DsModPai.setObjectName(QStringLiteral("DsModPai"));
    DeclarerChamps(QrModePai,
        {{"CODE", ftString, 10, "Code"}, {"LIBELLE", ftString, 30, "Libellé"}, {"PAIEMENT", ftString, 20, "Mode de paiement"}, {"CHOIX", ftSmallint},
            {"JOURS", ftInteger, 0, "Jours"}, {"FIN_MOIS", ftString, 1}, {"FIN_MOIS_2", ftString, 1}, {"RECETTE", ftString, 1},
            {"COMM_BANQ", ftFloat}, {"COMPTE", ftString, 10}, {"NOM_A_AFFICHER", ftString, 100, "Catégorie"}, {"JOURNAL", ftString, 5}});
    // A new mode starts on term 0, for which ControlerMode asks for no number of days.
    QrModePai.OnNewRecord = [](TDataSet& DataSet) {
        for (const char* champ : {"CODE", "LIBELLE", "PAIEMENT"})
            DataSet.FieldByName(QString::fromLatin1(champ)).SetAsString(QString());
        DataSet.FieldByName(QStringLiteral("CHOIX")).SetAsInteger(0);
        DataSet.FieldByName(QStringLiteral("JOURS")).SetAsInteger(0);
        DataSet.FieldByName(QStringLiteral("FIN_MOIS")).SetAsString(F);
        DataSet.FieldByName(QStringLiteral("FIN_MOIS_2")).SetAsString(F);
        DataSet.FieldByName(QStringLiteral("RECETTE")).SetAsString(QStringLiteral("2"));
    };
    // No days are shown as an empty box, and an empty box stores none.
    TField& jours = QrModePai.FieldByName(QStringLiteral("JOURS"));
    jours.OnGetText = [](TField& Sender, QString& Texte, bool) { Texte = Sender.AsInteger() == 0 ? QString() : QString::number(Sender.AsInteger()); };
    jours.OnSetText
        = [](TField& Sender, const QString& Texte) { Sender.SetValue(Texte.trimmed().isEmpty() ? QVariant(0) : QVariant(Texte.trimmed())); };
    Exclusif(QrModePai.FieldByName(QStringLiteral("FIN_MOIS")), QStringLiteral("FIN_MOIS_2"));
    Exclusif(QrModePai.FieldByName(QStringLiteral("FIN_MOIS_2")), QStringLiteral("FIN_MOIS"));
    // An Abort in a Before handler stops the operation before its After handler, so AppliquerMode
    // only runs for a row that passed its check.
    QrModePai.BeforePost = [this](TDataSet& DataSet) { ControlerMode(DataSet); };
    QrModePai.BeforeDelete = [this](TDataSet& DataSet) { ControlerSuppression(DataSet); };
    QrModePai.AfterPost = [this](TDataSet&) { AppliquerMode(); };
    QrModePai.AfterDelete = [this](TDataSet&) { AppliquerMode(); };

    DeclarerLecture(QrTypePaiement, QStringLiteral("QrTypePaiement"),
        QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'TYPE_PAIEMENT' ORDER BY DIF_LIB"));
    DsTypePaiement.SetDataSet(&QrTypePaiement);
    // Only the column is put in upper case here, so the caller must pass a code already in upper
    // case, as ControlerMode does. A stored "Cb" is then found by "CB".
    DeclarerLecture(QrRechModPai, QStringLiteral("QrRechModPai"), QStringLiteral("SELECT CODE FROM TYPE_PAIEMENT WHERE UPPER(CODE) = :CODE"));
    DeclarerProcedure(SpSuppMDP, QStringLiteral("SpSuppMDP"), QStringLiteral("SUPP_MODE_PAIEMENT"));

    DeclarerModifiable(QrCommissionBQE, UpdCommissionBQE, QStringLiteral("QrCommissionBQE"),
        QStringLiteral("SELECT * FROM COMMISSION_BQE WHERE CODE = :CODE"), QStringLiteral("COMMISSION_BQE"), {QStringLiteral("CODE")},
        {QStringLiteral("CODE"), QStringLiteral("COMM_FIXE"), QStringLiteral("COMM_FIXE_MNT"), QStringLiteral("COMM_FIXE_UNITE"),
            QStringLiteral("COMM_VARIABLE"), QStringLiteral("FOU_CODE"), QStringLiteral("TYPE_DEPENSE_COMM")});
    UpdCommissionBQE.setObjectName(QStringLiteral("UpdCommissionBQE"));
    DeclarerChamps(QrCommissionBQE,
        {{"CODE", ftString, 10}, {"COMM_FIXE", ftString, 1}, {"COMM_FIXE_MNT", ftFloat, 0, "Montant commission fixe"},
            {"COMM_FIXE_UNITE", ftString, 1, "Type commission (Montant ou Pourcentage)"}, {"COMM_VARIABLE", ftString, 1},
            {"FOU_CODE", ftString, 7, "Code fournisseur"}, {"TYPE_DEPENSE_COMM", ftString, 10, "Type de dépense"}});
    FormaterChamp(QrCommissionBQE.FieldByName(QStringLiteral("COMM_FIXE_MNT")), FormatGrille, QStringLiteral("0.00"));
    // code_ is read when the row is inserted, not when the handler is set, so the row belongs to
    // the mode opened last.
    QrCommissionBQE.OnNewRecord = [this](TDataSet& DataSet) {
        DataSet.FieldByName(QStringLiteral("CODE")).SetAsString(code_);
        DataSet.FieldByName(QStringLiteral("COMM_FIXE")).SetAsString(F);
        DataSet.FieldByName(QStringLiteral("COMM_FIXE_MNT")).SetAsFloat(0);
        DataSet.FieldByName(QStringLiteral("COMM_FIXE_UNITE")).SetAsString(QString());
        DataSet.FieldByName(QStringLiteral("COMM_VARIABLE")).SetAsString(F);
        DataSet.FieldByName(QStringLiteral("FOU_CODE")).SetAsString(QString());
        DataSet.FieldByName(QStringLiteral("TYPE_DEPENSE_COMM")).SetAsString(QString());
    };
    QrCommissionBQE.BeforePost = [this](TDataSet& DataSet) { ControlerCommission(DataSet); };
    QrCommissionBQE.AfterPost = [this](TDataSet& DataSet) { Appliquer(DataSet); };
    QrCommissionBQE.AfterDelete = [this](TDataSet& DataSet) { Appliquer(DataSet); };
    DsCommissionBQE.SetDataSet(&QrCommissionBQE);

    DeclarerModifiable(QrCommissionBQEVar, UpdCommissionBQEVar, QStringLiteral("QrCommissionBQEVar"),
        QStringLiteral("SELECT * FROM COMMISSION_BQE_VAR WHERE CODE = :CODE ORDER BY COMM_VAR_DE"), QStringLiteral("COMMISSION_BQE_VAR"),
        {QStringLiteral("CODE"), QStringLiteral("COMM_VAR_DE"), QStringLiteral("COMM_VAR_A")});
    UpdCommissionBQEVar.setObjectName(QStringLiteral("UpdCommissionBQEVar"));
    DeclarerChamps(QrCommissionBQEVar,
        {{"CODE", ftString, 10}, {"COMM_VAR_DE", ftFloat, 0, "A partir de ___"}, {"COMM_VAR_A", ftFloat, 0, "Jusqu'à ___"},
            {"COMM_VAR_VALEUR", ftFloat, 0, "Montant commission variable"},
            {"COMM_VAR_UNITE", ftString, 1, "Type commission (Montant ou Pourcentage)"}, {"COMM_FIXE", ftString, 1},
            {"COMM_FIXE_VALEUR", ftFloat, 0, "Montant commission fixe"}});
    // The bounds get two decimals, the precision to which the interval checks round them; the
    // commission values get three.
    for (const char* borne : {"COMM_VAR_DE", "COMM_VAR_A"})
        FormaterChamp(QrCommissionBQEVar.FieldByName(QString::fromLatin1(borne)), FormatGrille, QStringLiteral("0.00"));
    for (const char* montant : {"COMM_VAR_VALEUR", "COMM_FIXE_VALEUR"})
        FormaterChamp(QrCommissionBQEVar.FieldByName(QString::fromLatin1(montant)), FormatGrille, QStringLiteral("0.000"));
    // The words replace the letter for display only. When DisplayText is false the text stays "M"
    // or "P", the value that is stored.
    QrCommissionBQEVar.FieldByName(QStringLiteral("COMM_VAR_UNITE")).OnGetText = [](TField& Sender, QString& Texte, bool DisplayText) {
        Texte = Sender.AsString();
        if (DisplayText && Texte == QStringLiteral("M"))
            Texte = QStringLiteral("En €uros");
        else if (DisplayText && Texte == QStringLiteral("P"))
            Texte = QStringLiteral("En %");
    };
    // Both bounds start at 0, which EnregistrerIntervalle refuses until an upper bound is entered.
    QrCommissionBQEVar.OnNewRecord = [this](TDataSet& DataSet) {
        DataSet.FieldByName(QStringLiteral("CODE")).SetAsString(code_);
        for (const char* montant : {"COMM_VAR_DE", "COMM_VAR_A", "COMM_VAR_VALEUR", "COMM_FIXE_VALEUR"})
            DataSet.FieldByName(QString::fromLatin1(montant)).SetAsFloat(0);
        DataSet.FieldByName(QStringLiteral("COMM_VAR_UNITE")).SetAsString(QString());
        DataSet.FieldByName(QStringLiteral("COMM_FIXE")).SetAsString(F);
    };
    // No BeforePost is set on this query: the checks are in EnregistrerIntervalle, so an interval
    // must be posted through that method.
    QrCommissionBQEVar.AfterPost = [this](TDataSet& DataSet) { Appliquer(DataSet); };
    QrCommissionBQEVar.AfterDelete = [this](TDataSet& DataSet) { Appliquer(DataSet); };
    DsCommissionBQEVar.SetDataSet(&QrCommissionBQEVar);

    // The gap search in ControleIntervalles depends on this order by lower bound.
    // ControlerCommission uses the same query just to learn whether an interval exists.
    DeclarerLecture(QrRechCommBQEVAR, QStringLiteral("QrRechCommBQEVAR"),
        QStringLiteral("SELECT COMM_VAR_DE, COMM_VAR_A FROM COMMISSION_BQE_VAR WHERE CODE = :CODE ORDER BY COMM_VAR_DE"));
    DeclarerProcedure(SpSuppCommVar, QStringLiteral("SpSuppCommVar"), QStringLiteral("SUPP_COM_VAR"));
    DeclarerLecture(QrTypeRemise, QStringLiteral("QrTypeRemise"),
        QStringLiteral("SELECT DF_TYPE_REMISE, DF_REMISE_LIB FROM REMISE WHERE DF_TYPE_REMISE IN ('M', 'P') ORDER BY DF_TYPE_REMISE"));
    DsTypeRemise.SetDataSet(&QrTypeRemise);
    DeclarerLecture(
        QrTypDepense, QStringLiteral("QrTypDepense"), QStringLiteral("SELECT CODE_TYP_DEP, LIB_TYP_DEP FROM TYPE_DEPENSE ORDER BY CODE_TYP_DEP"));
    DsTypDepense.SetDataSet(&QrTypDepense);
    DeclarerLecture(QrFournisseur, QStringLiteral("QrFournisseur"), QStringLiteral("SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR ORDER BY FOU_CODE"));
    DsFournisseur.SetDataSet(&QrFournisseur);
    DeclarerLecture(QrPlanComptable, QStringLiteral("QrPlanComptable"),
        QStringLiteral("SELECT NUMERO, NOM_A_AFFICHER FROM PLAN_COMPTABLE WHERE TYPE_COMPTE = 'Banque' ORDER BY NOM_A_AFFICHER"));
    DeclarerLecture(QrRechCompte, QStringLiteral("QrRechCompte"),
        QStringLiteral("SELECT NUMERO, NOM_A_AFFICHER FROM PLAN_COMPTABLE WHERE TYPE_COMPTE = 'Banque' AND NOM_A_AFFICHER = :NOM_A_AFFICHER"));
    MdModePaiement = this;
}

TMdModePaiement::~TMdModePaiement()
{
    // The global is cleared only if it still points here, so a module created later keeps its
    // place.
    if (MdModePaiement == this)
        MdModePaiement = nullptr;
}

// It does not return: callers count on Abort to skip the rest of their work. An empty message
// means one was already shown, and an empty control or a null window leaves the focus alone.
void TMdModePaiement::RefuserSur(TVueSaisieReference* Fenetre, const QString& Message, const QString& Controle)
{
    if (!Message.isEmpty())
        MessageDlgErreur(Message);
    if (Fenetre && !Controle.isEmpty())
        Fenetre->Montrer(Controle);
    Abort();
}

// Checks can be written one after the other, since the first failing one leaves through RefuserSur
// and the next are not run.
void TMdModePaiement::Exiger(TVueSaisieReference* Fenetre, bool Erreur, const QString& Controle)
{
    // The field's check has shown its message.
    if (Erreur)
        RefuserSur(Fenetre, {}, Controle);
}

// Each commission row deleted with its mode comes here through AfterDelete. Returning leaves it
// pending, so that AppliquerMode writes it together with the mode; writing it here would separate
// the two.
void TMdModePaiement::Appliquer(TDataSet& DataSet)
{
    if (cascade_)
        return;
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&DataSet}))
        Abort();
}

void TMdModePaiement::ControlerMode(TDataSet& DataSet)
{
    TField& code = DataSet.FieldByName(QStringLiteral("CODE"));
    const bool creation = DataSet.State() == dsInsert;
    // Done before the required-field check, so a code of spaces alone is already empty when
    // tested, and " cb " becomes "CB" for the duplicate search. An existing code is left as it is.
    if (creation)
        code.SetAsString(code.AsString().trimmed().toUpper());
    Exiger(Vue, ErreurChampAlphaNonRenseigne(code), QStringLiteral("EdCode"));
    Exiger(Vue, ErreurChampAlphaNonRenseigne(DataSet.FieldByName(QStringLiteral("LIBELLE"))), QStringLiteral("EdLibelle"));
    Exiger(Vue, ErreurChampAlphaNonRenseigne(DataSet.FieldByName(QStringLiteral("PAIEMENT"))), QStringLiteral("EdPaiement"));
    // The other terms have their days set to 0 by ChoisirEcheance, so a number is required for
    // term 4 alone.
    if (DataSet.FieldByName(QStringLiteral("CHOIX")).AsInteger() == ChoixJours)
        Exiger(Vue, ErreurChampNumNonRenseigne(DataSet.FieldByName(QStringLiteral("JOURS"))), QStringLiteral("EdJours"));
    // Limited to creation because a mode being modified would find its own code in the table.
    if (creation && Trouve(QrRechModPai, {{"CODE", code.AsString()}}))
        RefuserSur(Vue,
            QStringLiteral("Un mode de paiement avec un code identique a déjà été paramétré,<B> création impossible, veuillez vérifier votre "
                           "saisie</B>"),
            QStringLiteral("EdCode"));
}

void TMdModePaiement::ControlerSuppression(TDataSet& DataSet)
{
    const QString code = DataSet.FieldByName(QStringLiteral("CODE")).AsString();
    // Asked before any commission row is touched: a refusal leaves the loop below unreached and
    // cascade_ unset.
    ExecuterProcedure(SpSuppMDP, {{"CODE", code}});
    if (SpSuppMDP.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == F)
        RefuserSur(Vue, QStringLiteral("Ce mode de paiement est utilisé dans l'application, <B>suppression impossible</B>"), {});
    // The commission rows go with the mode, written with it.
    code_ = code;
    // The two queries may be closed or hold another mode's rows, so they are opened on the mode
    // being deleted.
    OuvrirSurCode(QrCommissionBQEVar, code);
    OuvrirSurCode(QrCommissionBQE, code);
    // It must be set before the loop, whose deletions fire AfterDelete and would otherwise be
    // written one by one by Appliquer.
    cascade_ = true;
    for (TSQuery* requete : {&QrCommissionBQEVar, &QrCommissionBQE})
        while (!requete->IsEmpty()) {
            // Each pass removes the first row until none is left: three intervals take three
            // passes, and an empty query takes none.
            requete->First();
            requete->Delete();
        }
    CommissionsVar.clear();
}

void TMdModePaiement::AppliquerMode()
{
    // The interval rows are pending only for a mode being deleted.
    std::vector<TDataSet*> ecritures{&QrCommissionBQE, &QrModePai};
    // For a deletion the list becomes intervals, commission row, mode, so the dependent rows come
    // ahead of the mode they belong to.
    if (cascade_)
        ecritures.insert(ecritures.begin(), &QrCommissionBQEVar);
    // Reset before the write, because a failure leaves by Abort; a flag still set would make
    // Appliquer skip the posts that follow.
    cascade_ = false;
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, ecritures))
        Abort();
}

void TMdModePaiement::ChoisirEcheance(int Choix)
{
    if (!EnSaisie(QrModePai))
        QrModePai.Edit();
    QrModePai.FieldByName(QStringLiteral("CHOIX")).SetAsInteger(Choix);
    if (Choix == ChoixJours)
        return;
    // Leaving term 4 with 30 days and FIN_MOIS at T for term 2 gives 0 days and both flags at F,
    // so no hidden value is saved.
    QrModePai.FieldByName(QStringLiteral("JOURS")).SetAsInteger(0);
    QrModePai.FieldByName(QStringLiteral("FIN_MOIS")).SetAsString(F);
    QrModePai.FieldByName(QStringLiteral("FIN_MOIS_2")).SetAsString(F);
}

void TMdModePaiement::OuvrirTypesPaiement()
{
    Rouvrir(QrTypePaiement);
}

// code_ is taken from the current mode before the two queries are opened on it. The memory stays
// empty until PreparerCommission or ChangerVariable fills it.
void TMdModePaiement::OuvrirCommission()
{
    OuvrirTypesPaiement();
    code_ = QrModePai.FieldByName(QStringLiteral("CODE")).AsString();
    OuvrirSurCode(QrCommissionBQE, code_);
    OuvrirSurCode(QrCommissionBQEVar, code_);
    CommissionsVar.clear();
}

void TMdModePaiement::PreparerCommission()
{
    for (TSQuery* liste : {&QrTypeRemise, &QrFournisseur, &QrTypDepense})
        Rouvrir(*liste);
    // A mode without a commission row gets one in insert state, with both flags at F from
    // OnNewRecord. The test of the variable commission below therefore reads this new row and
    // loads nothing.
    if (QrCommissionBQE.IsEmpty())
        QrCommissionBQE.Append();
    else
        QrCommissionBQE.Edit();
    if (CommissionVariable())
        ChargerCommissionsVar();
}

bool TMdModePaiement::CommissionFixe() const
{
    return QrCommissionBQE.Active() && QrCommissionBQE.FieldByName(QStringLiteral("COMM_FIXE")).AsString() == T;
}

bool TMdModePaiement::CommissionVariable() const
{
    return QrCommissionBQE.Active() && QrCommissionBQE.FieldByName(QStringLiteral("COMM_VARIABLE")).AsString() == T;
}

void TMdModePaiement::ChangerFixe(bool Coche)
{
    if (!EnSaisie(QrCommissionBQE))
        QrCommissionBQE.Edit();
    QrCommissionBQE.FieldByName(QStringLiteral("COMM_FIXE")).SetAsString(Coche ? T : F);
    if (Coche)
        return;
    // ControlerCommission checks the amount and unit only when the flag is T, so they are emptied
    // here and no old value is stored behind a flag that is off.
    QrCommissionBQE.FieldByName(QStringLiteral("COMM_FIXE_MNT")).SetAsFloat(0);
    QrCommissionBQE.FieldByName(QStringLiteral("COMM_FIXE_UNITE")).SetAsString(QString());
}

void TMdModePaiement::ChangerVariable(bool Coche)
{
    // The flag itself stays in the row being entered until EnregistrerCommission posts it, unlike
    // the deletion of the intervals below.
    if (!EnSaisie(QrCommissionBQE))
        QrCommissionBQE.Edit();
    QrCommissionBQE.FieldByName(QStringLiteral("COMM_VARIABLE")).SetAsString(Coche ? T : F);
    if (!Coche) {
        // Written at once: a later cancel of the screen does not bring them back.
        ExecuterProcedure(SpSuppCommVar, {{"CODE", code_}});
        OuvrirSurCode(QrCommissionBQEVar, code_);
    }
    // After unticking, the query has just been read again and the memory ends up empty; after
    // ticking, it takes the rows the query holds.
    ChargerCommissionsVar();
}

// The memory is rebuilt from nothing and the rank is the current size plus 1, so ranks run 1, 2, 3
// without a hole even after a deletion.
void TMdModePaiement::ChargerCommissionsVar()
{
    CommissionsVar.clear();
    TSQuery& q = QrCommissionBQEVar;
    for (int ligne = 0; ligne < q.RecordCount(); ++ligne)
        q.WithRecord(ligne, [&] {
            CommissionsVar.push_back({int(CommissionsVar.size()) + 1, q.FieldByName(QStringLiteral("COMM_VAR_DE")).AsFloat(),
                q.FieldByName(QStringLiteral("COMM_VAR_A")).AsFloat(), q.FieldByName(QStringLiteral("COMM_VAR_VALEUR")).AsFloat(),
                q.FieldByName(QStringLiteral("COMM_VAR_UNITE")).AsString(), q.FieldByName(QStringLiteral("COMM_FIXE_VALEUR")).AsFloat(),
                q.FieldByName(QStringLiteral("COMM_FIXE")).AsString() == T});
        });
}

bool TMdModePaiement::ControleIntervalles()
{
    if (!CommissionVariable()) {
        ExecuterProcedure(SpSuppCommVar, {{"CODE", code_}});
        if (QrCommissionBQEVar.Active())
            OuvrirSurCode(QrCommissionBQEVar, code_);
        CommissionsVar.clear();
        return true;
    }
    // The intervals are read again from the database, so the check covers what has been written
    // and not the copy in memory.
    OuvrirSurCode(QrRechCommBQEVAR, code_);
    bool premier = true;
    double fin = 0;
    for (QrRechCommBQEVAR.First(); !QrRechCommBQEVAR.Eof(); QrRechCommBQEVAR.Next()) {
        const double debut = arrondi(QrRechCommBQEVAR.FieldByName(QStringLiteral("COMM_VAR_DE")).AsFloat(), 2);
        // The next interval must start at most one cent after the covered range. After 0 to 100, a
        // start at 100.01 passes, while a start at 150 reports a gap from 100.01 to 149.99.
        // Rounding removes the binary residue of adding 0.01. The first interval is not tested, so
        // a scale may begin above 0.
        const double suivant = arrondi(fin + 0.01, 2);
        if (!premier && suivant < debut) {
            MessageDlgErreur(QStringLiteral("Vous n'avez pas défini d'intervalle entre ") + DecimalText(suivant) + QStringLiteral(" € et ")
                + DecimalText(arrondi(debut - 0.01, 2)) + QStringLiteral(" € ") + QStringLiteral("Veuillez vérifier votre saisie"));
            return false;
        }
        // A nested interval of older data cannot shorten the covered range.
        fin = premier ? arrondi(QrRechCommBQEVAR.FieldByName(QStringLiteral("COMM_VAR_A")).AsFloat(), 2)
                      : std::max(fin, arrondi(QrRechCommBQEVAR.FieldByName(QStringLiteral("COMM_VAR_A")).AsFloat(), 2));
        premier = false;
    }
    return true;
}

void TMdModePaiement::EnregistrerCommission()
{
    // The check comes before the post, so a scale with a gap leaves the commission row in entry.
    // Its message has been shown, and Abort only stops the save.
    if (CommissionVariable() && !ControleIntervalles())
        Abort();
    if (EnSaisie(QrCommissionBQE))
        QrCommissionBQE.Post();
}

void TMdModePaiement::ControlerCommission(TDataSet& DataSet)
{
    Exiger(VueCommission, ErreurChampAlphaNonRenseigne(DataSet.FieldByName(QStringLiteral("TYPE_DEPENSE_COMM"))), QStringLiteral("EdTypeDepense"));
    if (DataSet.FieldByName(QStringLiteral("COMM_FIXE")).AsString() == T) {
        Exiger(VueCommission, ErreurChampNumNonRenseigne(DataSet.FieldByName(QStringLiteral("COMM_FIXE_MNT"))), QStringLiteral("EdMntCommFixe"));
        Exiger(
            VueCommission, ErreurChampAlphaNonRenseigne(DataSet.FieldByName(QStringLiteral("COMM_FIXE_UNITE"))), QStringLiteral("EdUniteCommFixe"));
    }
    // ControleIntervalles finds no gap when there is no interval at all, so it is this test that
    // refuses a ticked box with an empty scale.
    if (DataSet.FieldByName(QStringLiteral("COMM_VARIABLE")).AsString() == T && !Trouve(QrRechCommBQEVAR, {{"CODE", code_}}))
        RefuserSur(VueCommission,
            QStringLiteral("Vous avez coché la case \"Commission variable\" sans avoir saisi d'intervalle, vous pouvez soit décocher la case, soit "
                           "saisir un ou plusieurs intervalles"),
            QStringLiteral("CbxCommVariable"));
}

void TMdModePaiement::NouvelIntervalle()
{
    // The query must be open before Append, whose OnNewRecord handler fills in the mode code.
    if (!QrCommissionBQEVar.Active())
        OuvrirSurCode(QrCommissionBQEVar, code_);
    QrCommissionBQEVar.Append();
}

void TMdModePaiement::EnregistrerIntervalle()
{
    TSQuery& q = QrCommissionBQEVar;
    const TDataSetState etat = q.State();
    if (etat != dsInsert && etat != dsEdit)
        return;
    // Only the upper bound is required: a lower bound of 0 is a normal start for a scale.
    Exiger(VueIntervalle, ErreurChampNumNonRenseigne(q.FieldByName(QStringLiteral("COMM_VAR_A"))), QStringLiteral("EdCommVarA"));
    const double de = arrondi(q.FieldByName(QStringLiteral("COMM_VAR_DE")).AsFloat(), 2);
    const double a = arrondi(q.FieldByName(QStringLiteral("COMM_VAR_A")).AsFloat(), 2);
    // The comparison uses bounds rounded to cents, so 10.001 to 10.004 is refused as 10 to 10.
    if (a <= de)
        RefuserSur(VueIntervalle, QStringLiteral("Le montant (DE) ne peut être supérieur ou égal au montant (A)"), QStringLiteral("EdCommVarDe"));
    Exiger(VueIntervalle, ErreurChampAlphaNonRenseigne(q.FieldByName(QStringLiteral("COMM_VAR_UNITE"))), QStringLiteral("EdCommVarUnite"));
    const bool complement = q.FieldByName(QStringLiteral("COMM_FIXE")).AsString() == T;
    if (complement)
        Exiger(VueIntervalle, ErreurChampNumNonRenseigne(q.FieldByName(QStringLiteral("COMM_FIXE_VALEUR"))), QStringLiteral("EdCommFixeValeur"));

    // The rank set here suits a new interval, placed after those in memory; a modified one gets
    // its old rank back further down.
    TStructCommissionVar intervalle{int(CommissionsVar.size()) + 1, de, a, q.FieldByName(QStringLiteral("COMM_VAR_VALEUR")).AsFloat(),
        q.FieldByName(QStringLiteral("COMM_VAR_UNITE")).AsString(), q.FieldByName(QStringLiteral("COMM_FIXE_VALEUR")).AsFloat(), complement};
    // Beside an interval of 0 to 100, a new one of 100 to 200 is refused since 100 <= 100 and 200
    // >= 0, but 100.01 to 200 is accepted.
    if (etat == dsInsert) {
        // Both bounds belong to their interval: sharing one amount is an overlap.
        for (const TStructCommissionVar& autre : CommissionsVar)
            if (de <= arrondi(autre.A, 2) && a >= arrondi(autre.De, 2))
                RefuserSur(
                    VueIntervalle, QStringLiteral("Le chevauchement est interdit, veuillez vérifier votre saisie."), QStringLiteral("EdCommVarDe"));
        // The rounded bounds are stored, so the row and its copy in memory hold the same values.
        q.FieldByName(QStringLiteral("COMM_VAR_DE")).SetAsFloat(de);
        q.FieldByName(QStringLiteral("COMM_VAR_A")).SetAsFloat(a);
        q.Post();
        // Added after the post: if the write fails, Appliquer aborts and the memory does not
        // receive an interval that was not saved.
        CommissionsVar.push_back(intervalle);
        return;
    }
    q.Post();
    // The copy is found by its two bounds, which works because the entry window allows them to
    // change only while creating. It is replaced whole, apart from its rank.
    for (TStructCommissionVar& autre : CommissionsVar)
        if (arrondi(autre.De, 2) == de && arrondi(autre.A, 2) == a) {
            intervalle.Rang = autre.Rang;
            autre = intervalle;
        }
}

void TMdModePaiement::SupprimerIntervalle()
{
    if (!QrCommissionBQEVar.Active() || QrCommissionBQEVar.IsEmpty())
        return;
    QrCommissionBQEVar.Delete();
    // Reloading also renumbers: when the second of three intervals goes, the third takes rank 2.
    ChargerCommissionsVar();
}

QString TMdModePaiement::Libelle(const TDataSet& Liste, const QString& Cle, const QString& Valeur, const QString& Champ)
{
    QString libelle;
    if (!Liste.Active() || Valeur.isEmpty())
        return libelle;
    // The search covers the rows already fetched and stops at the first label that is not empty.
    for (int ligne = 0; ligne < Liste.FetchedCount() && libelle.isEmpty(); ++ligne)
        Liste.WithRecord(ligne, [&] {
            if (Liste.FieldByName(Cle).AsString() == Valeur)
                libelle = Liste.FieldByName(Champ).AsString();
        });
    return libelle;
}
