/*
 * Holds the data side of the remittance slips: the editable table joined to its bank account, the
 * lookup lists, the numbering procedure and a one-row print record. Setting the account reloads
 * its details, calculated columns give the count, the total and the printed texts, and posting
 * runs the checks before a number is assigned. The table and the print record are declared by one
 * function, which lets PreparerImpression copy field by field by name. The window reaches all this
 * through the global MdBordereau.
 */
#include "MBordereau.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Messages.h"

namespace {

// The three parts apply to positive, negative and zero amounts. An unused line thus stays blank,
// while a total of zero shows a dash.
const QString FormatLigne = QStringLiteral("### ##0.00;-### ##0.00;''");
const QString FormatTotal = QStringLiteral("### ##0.00;-### ##0.00;-");

QString Numero(const char* Racine, int Ligne)
{
    return QString::fromLatin1(Racine) + QString::number(Ligne);
}

// The stored columns in the table's order.
QStringList ColonnesStockees()
{
    // This list feeds both the SELECT and the columns given to the base class for storage, so a
    // new stored column belongs here and in DeclarerChampsBordereau.
    QStringList colonnes{QStringLiteral("ID"), QStringLiteral("RBA_CODE"), QStringLiteral("DATE_REMISE")};
    for (int n = 1; n <= TMdBordereau::NombreLignes; ++n)
        colonnes << Numero("BQE_", n) << Numero("EMETTEUR_", n) << Numero("MNT_", n);
    colonnes << QStringLiteral("IMP_RIB_IBAN") << QStringLiteral("REMISE_BQE") << QStringLiteral("POINTE");
    for (int n = 1; n <= TMdBordereau::NombreLignes; ++n)
        colonnes << Numero("FACTURE_", n);
    colonnes << QStringLiteral("REMIS");
    return colonnes;
}

// The account columns read from BANQUE, with their sizes.
const std::pair<const char*, int> ColonnesCompte[] = {{"RBA_NOM", 20}, {"RBA_DOMICI", 40}, {"RBA_BANQUE", 5}, {"RBA_GUICHET", 5}, {"RBA_COMPTE", 11},
    {"RBA_CLERIB", 2}, {"RBA_LIB", 30}, {"RBA_IBAN", 27}, {"RBA_BIC", 11}, {"RBA_TITU", 60}};

// The account is matched on its RBA_NOM, which is what RBA_CODE holds. The left join keeps a slip
// in the list when its account is no longer in BANQUE, with its account columns null. The highest
// numbers come first.
QString SelectBordereau()
{
    QStringList colonnes;
    for (const QString& c : ColonnesStockees())
        colonnes << QStringLiteral("B.") + c;
    for (const auto& [c, taille] : ColonnesCompte)
        colonnes << QStringLiteral("K.") + QLatin1String(c);
    return QStringLiteral("SELECT ") + colonnes.join(QStringLiteral(", "))
        + QStringLiteral(" FROM BORDEREAU B LEFT JOIN BANQUE K ON K.RBA_NOM = B.RBA_CODE ORDER BY B.ID DESC");
}

// Every field of the slip: stored, joined, then calculated.
void DeclarerChampsBordereau(TDataSet& DataSet, TFieldKind Calcules)
{
    DataSet.AddField(QStringLiteral("ID"), ftInteger).SetDisplayLabel(QStringLiteral("N°"));
    DataSet.AddField(QStringLiteral("RBA_CODE"), ftString, 20);
    DataSet.AddField(QStringLiteral("DATE_REMISE"), ftDateTime);
    for (int n = 1; n <= TMdBordereau::NombreLignes; ++n) {
        DataSet.AddField(Numero("BQE_", n), ftString, 30);
        DataSet.AddField(Numero("EMETTEUR_", n), ftString, 40);
        FormaterChamp(DataSet.AddField(Numero("MNT_", n), ftFloat), FormatLigne, QStringLiteral("0.00"));
    }
    DataSet.AddField(QStringLiteral("IMP_RIB_IBAN"), ftSmallint);
    DataSet.AddField(QStringLiteral("REMISE_BQE"), ftString, 1);
    DataSet.AddField(QStringLiteral("POINTE"), ftString, 1);
    for (int n = 1; n <= TMdBordereau::NombreLignes; ++n)
        DataSet.AddField(Numero("FACTURE_", n), ftString, 15);
    DataSet.AddField(QStringLiteral("REMIS"), ftString, 1);
    for (const auto& [c, taille] : ColonnesCompte)
        DataSet.AddField(QLatin1String(c), ftString, taille);
    for (int n = 1; n <= TMdBordereau::NombreLignes; ++n) {
        DataSet.AddField(Numero("BQE_EMETTEUR_", n), ftString, 70, Calcules);
        DataSet.AddField(Numero("CLI_EMETTEUR_", n), ftString, 70, Calcules);
    }
    DataSet.AddField(QStringLiteral("NBR_CHEQUE"), ftInteger, 0, Calcules);
    FormaterChamp(DataSet.AddField(QStringLiteral("MNT_REMISE"), ftFloat, 0, Calcules), FormatTotal, QStringLiteral("0.00"));
}

} // namespace

TMdBordereau::TMdBordereau(QObject* owner)
    : TDonneesReference(
        QStringLiteral("TblBordereau"), SelectBordereau(), QStringLiteral("BORDEREAU"), {QStringLiteral("ID")}, ColonnesStockees(), owner)
{
    setObjectName(QStringLiteral("MdBordereau"));
    DeclarerChampsBordereau(TblBordereau, fkCalculated);
    FormaterDate(TblBordereau.FieldByName(QStringLiteral("DATE_REMISE")));
    // A slip not saved yet has no number to show.
    TblBordereau.FieldByName(QStringLiteral("ID")).OnGetText
        = [](TField& Sender, QString& Text, bool) { Text = Sender.AsInteger() == 0 ? QString() : QString::number(Sender.AsInteger()); };
    // The handlers are attached after the fields are declared, since the one on RBA_CODE needs its
    // field to exist.
    TblBordereau.OnNewRecord = [this](TDataSet& DataSet) { TblBordereauNewRecord(DataSet); };
    TblBordereau.BeforePost = [this](TDataSet& DataSet) { TblBordereauBeforePost(DataSet); };
    TblBordereau.OnCalcFields = [this](TDataSet& DataSet) { CalculRemise(DataSet); };
    TblBordereau.FieldByName(QStringLiteral("RBA_CODE")).OnChange = [this](TField& Champ) { EdRbaCodeChange(Champ); };

    DeclarerLecture(QrBanque, QStringLiteral("QrBanque"), QStringLiteral("SELECT * FROM BANQUE ORDER BY RBA_NOM"));
    DsBanque.SetDataSet(&QrBanque);
    // A query separate from QrBanque, so that looking up one account does not disturb the rows
    // shown in the list of accounts.
    DeclarerLecture(QrBanque2, QStringLiteral("QrBanque2"), QStringLiteral("SELECT * FROM BANQUE WHERE RBA_NOM = :RBA_NOM"));
    DeclarerLecture(QrListeBanque, QStringLiteral("QrListeBanque"), QStringLiteral("SELECT BANQUE FROM LISTE_BANQUE ORDER BY BANQUE"));
    DsListeBanque.SetDataSet(&QrListeBanque);
    DeclarerProcedure(SpNumBordereau, QStringLiteral("SpNumBordereau"), QStringLiteral("ID_NEW_BORDEREAU"));

    CdsBordereau.setObjectName(QStringLiteral("CdsBordereau"));
    DeclarerChampsBordereau(CdsBordereau, fkData);
    FormaterDate(CdsBordereau.FieldByName(QStringLiteral("DATE_REMISE")));
    // The total of the paper stays blank at zero, as the lines do.
    FormaterChamp(CdsBordereau.FieldByName(QStringLiteral("MNT_REMISE")), FormatLigne, QStringLiteral("0.00"));
    // The entry window, the layouts and the list all find the module through this global.
    MdBordereau = this;
}

TMdBordereau::~TMdBordereau()
{
    if (MdBordereau == this)
        MdBordereau = nullptr;
}

// Closing before opening forces a fresh read, so accounts or banks added since the last time
// appear.
void TMdBordereau::OuvrirListes()
{
    for (TSQuery* q : {&QrBanque, &QrListeBanque}) {
        q->Close();
        q->Open();
    }
}

// Gives a new slip empty lines with amounts of 0, the RIB print choice and both flags at "F". The
// date is left unset, so the check before posting makes the user enter one.
void TMdBordereau::TblBordereauNewRecord(TDataSet& DataSet)
{
    DataSet.FieldByName(QStringLiteral("RBA_CODE")).SetAsString(QString());
    for (int n = 1; n <= NombreLignes; ++n) {
        DataSet.FieldByName(Numero("BQE_", n)).SetAsString(QString());
        DataSet.FieldByName(Numero("EMETTEUR_", n)).SetAsString(QString());
        DataSet.FieldByName(Numero("MNT_", n)).SetAsFloat(0);
    }
    DataSet.FieldByName(QStringLiteral("IMP_RIB_IBAN")).SetAsInteger(0);
    DataSet.FieldByName(QStringLiteral("REMISE_BQE")).SetAsString(QStringLiteral("F"));
    DataSet.FieldByName(QStringLiteral("POINTE")).SetAsString(QStringLiteral("F"));
}

// The checks follow the window from top to bottom, and each passes the name of the control
// concerned. The number is requested last, after the checks.
void TMdBordereau::TblBordereauBeforePost(TDataSet& DataSet)
{
    const TField& date = DataSet.FieldByName(QStringLiteral("DATE_REMISE"));
    // 30 December 1899 is day zero of the Delphi date type, so it stands for an empty date here.
    if (date.IsNull() || !date.AsDateTime().isValid() || date.AsDateTime().date() == QDate(1899, 12, 30))
        Refuser(QStringLiteral("La date de remise du bordereau est obligatoire"), QStringLiteral("EdDateRemise"));
    Obligatoire("RBA_CODE", QStringLiteral("EdRbaCode"));
    // Only a line with an amount needs a bank, and a bank made of blanks counts as missing. A line
    // with a drawer but an amount of 0 is accepted.
    for (int n = 1; n <= NombreLignes; ++n)
        if (DataSet.FieldByName(Numero("MNT_", n)).AsFloat() != 0 && DataSet.FieldByName(Numero("BQE_", n)).AsString().trimmed().isEmpty())
            Refuser(QStringLiteral("La banque de l'émetteur du chèque de la ligne %1 est obligatoire, veuillez la sélectionner").arg(n),
                Numero("CbxBanque_", n));
    // The function runs the stored procedure and returns its X parameter as the slip's number.
    Numeroter("ID", [this] {
        ExecuterProcedure(SpNumBordereau, {});
        return SpNumBordereau.ParamByName(QStringLiteral("X")).AsInteger();
    });
}

// Recomputes the derived columns from the twenty lines. Amounts of 100, 50 and -20 give 3 cheques
// and a total of 130: a negative amount is counted as well, a zero one is not. The sum is kept in
// long double and rounded to double once, at the end.
void TMdBordereau::CalculRemise(TDataSet& DataSet)
{
    int cheques = 0;
    long double total = 0;
    for (int n = 1; n <= NombreLignes; ++n) {
        const QString banque = DataSet.FieldByName(Numero("BQE_", n)).AsString();
        const QString emetteur = DataSet.FieldByName(Numero("EMETTEUR_", n)).AsString();
        const QString facture = DataSet.FieldByName(Numero("FACTURE_", n)).AsString();
        const double montant = DataSet.FieldByName(Numero("MNT_", n)).AsFloat();
        total += montant;
        // Bank "B1", drawer "Client" and invoice "F12" give "B1 - Client" on the bank copy and "B1
        // - Client - F12" on the customer copy. Without a bank the text starts at the drawer.
        const QString banqueEmetteur = banque.isEmpty() ? emetteur : banque + QStringLiteral(" - ") + emetteur;
        // Every cheque the total adds is counted, whether its bank is chosen yet or not.
        if (montant != 0)
            ++cheques;
        DataSet.FieldByName(Numero("BQE_EMETTEUR_", n)).SetAsString(banqueEmetteur);
        DataSet.FieldByName(Numero("CLI_EMETTEUR_", n))
            .SetAsString(facture.isEmpty() ? banqueEmetteur : banqueEmetteur + QStringLiteral(" - ") + facture);
    }
    DataSet.FieldByName(QStringLiteral("NBR_CHEQUE")).SetAsInteger(cheques);
    DataSet.FieldByName(QStringLiteral("MNT_REMISE")).SetAsFloat(double(total));
}

// The joined account columns come from the SELECT, so after a new choice they would still describe
// the former account until a reread. They are refilled here from QrBanque2, or emptied when the
// account is not found. They are not in the stored list and serve only for display and printing.
void TMdBordereau::EdRbaCodeChange(TField& Champ)
{
    const bool trouve = Trouve(QrBanque2, {{"RBA_NOM", Champ.AsString()}});
    for (const auto& [c, taille] : ColonnesCompte) {
        const QString nom = QLatin1String(c);
        TblBordereau.FieldByName(nom).SetAsString(trouve ? QrBanque2.FieldByName(nom).AsString() : QString());
    }
}

// Posting triggers TblBordereauBeforePost, so the checks and the numbering happen inside this
// call.
void TMdBordereau::Enregistrer()
{
    TblBordereau.Post();
}

// Ligne runs from 1 to 20, as in the column names. The client's name is cut to 40 characters, the
// size of EMETTEUR_. The bank is left as it was, so a line filled from an invoice still needs one
// before the slip can be posted.
void TMdBordereau::PrendreFacture(int Ligne, const QString& Numero_, const QString& Client, double Montant)
{
    if (TblBordereau.State() != dsEdit && TblBordereau.State() != dsInsert)
        TblBordereau.Edit();
    TblBordereau.FieldByName(Numero("FACTURE_", Ligne)).SetAsString(Numero_);
    TblBordereau.FieldByName(Numero("EMETTEUR_", Ligne)).SetAsString(Client.left(40));
    TblBordereau.FieldByName(Numero("MNT_", Ligne)).SetAsFloat(Montant);
}

// Recreating the dataset empties it, so the record holds exactly one slip, however often it is
// printed. It copies the table's current row, which must exist.
void TMdBordereau::PreparerImpression()
{
    CdsBordereau.Close();
    CdsBordereau.CreateDataSet();
    CdsBordereau.Append();
    for (int i = 0; i < CdsBordereau.FieldCount(); ++i) {
        TField& cible = CdsBordereau.Fields(i);
        // The raw value is copied, not the displayed text, so the print record applies its own
        // formats, such as the blank total at zero. Every field declared on it must also exist in
        // TblBordereau under the same name.
        cible.SetValue(TblBordereau.FieldByName(cible.FieldName()).Value());
    }
    CdsBordereau.Post();
}
