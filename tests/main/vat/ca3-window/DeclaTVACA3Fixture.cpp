/*
 * Builds the books and the module state that the CA3 window tests start from. SetUp fixes the
 * program clock, opens the company and creates the module; the entry writers then insert ledger
 * rows straight into the tables, and precedente adds an earlier return. preparer comes after them,
 * because it computes the balance and the boxes from what the tables hold at that moment, and
 * fixer and champ work on the record it leaves current. recommencer empties the books and replaces
 * the module between two cases of one test, while the company, its parameters and its year stay.
 */
#include "DeclaTVACA3Fixture.h"

#include "Horloge.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

using donnees::Champ;
using donnees::MettreEnEdition;
using donnees::Rouvrir;

void DeclaTVACA3Fixture::lignesDeDepart()
{
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Lumière")}, {QStringLiteral("NUM_TVA"), QStringLiteral("FR12345678901")},
            {QStringLiteral("ACTIVITE"), 1}, {QStringLiteral("TVA_DEFAULT"), QStringLiteral("03")},
            {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("T")}});
    // The UPDATE below has no WHERE and would change nothing in an empty table, so a row is made
    // sure of first.
    if (valeur(QStringLiteral("SELECT COUNT(*) FROM PARAM_GENE_APPLI")).toInt() == 0)
        sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID) VALUES (1)"));
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET GESTION_TVA = 'D', REGIME_TVA = 'F', PERIODE_TVA = 'Trimestrielle'"));
    // Year 1 is the ID_EXERCICE that ligne writes on its rows.
    exercice(1, 2025, ParDefaut);
}

void DeclaTVACA3Fixture::SetUp()
{
    // Set before the company is opened, so that a date read from the program clock during the
    // opening is already the fixed one.
    HorlogeProgramme = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
    OpenedCompanyFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function; without this test the module
    // would be built on a company that did not open.
    if (HasFatalFailure())
        return;
    // Messages raised by the opening are dropped, because tests check the recorded calls.
    messages.clear();
    md = std::make_unique<TMdDeclaTVA>();
    md->VueDeclarations = &declarations;
}

void DeclaTVACA3Fixture::TearDown()
{
    // The module goes first, while the company is still open and the returns window it points to
    // still exists.
    md.reset();
    HorlogeProgramme = nullptr;
    OpenedCompanyFixture::TearDown();
}

void DeclaTVACA3Fixture::recommencer()
{
    // The old module and its datasets are gone before the rows are deleted, and the new one starts
    // with no balance left from the previous case. The entry counter is not reset, so ids keep
    // rising across cases.
    md.reset();
    for (const char* table : {"TRANSFERT_COMPTA", "DECLA_TVA_RGLT", "DECLARATION_TVA_CA3", "DECLA_TVA"})
        sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    md = std::make_unique<TMdDeclaTVA>();
    md->VueDeclarations = &declarations;
    declarations.actualisations = 0;
    declarations.entete.clear();
    messages.clear();
}

void DeclaTVACA3Fixture::gestion(const QString& Gestion)
{
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET GESTION_TVA = :G"), {{QStringLiteral("G"), Gestion}});
    // preparer takes the basis from ParamGeneraux, not from the table, so the parameters are read
    // again after the update. Call this before preparer.
    relireParametres();
}

void DeclaTVACA3Fixture::ligne(const QString& Compte, const QString& Code, double Debit, double Credit, double Base, const QDate& Date, bool Achat)
{
    // Each call makes an entry with its own id and piece number, P1, P2 and so on, so two calls
    // never share an entry.
    const int id = prochaine_++;
    const QString piece = QStringLiteral("P%1").arg(id);
    const QString journal = Achat ? QStringLiteral("60") : QStringLiteral("70");
    const auto ecrire = [&](int Ordre, const QString& Sur, const QString& Taux, double D, double C, double B) {
        inserer(QStringLiteral("TRANSFERT_COMPTA"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), Ordre},
                {QStringLiteral("JOURNAL"), journal}, {QStringLiteral("DATE_PIECE"), Date.startOfDay()},
                {QStringLiteral("DATE_ECHEANCE"), Date.startOfDay()}, {QStringLiteral("CODE_COMPTE"), Sur}, {QStringLiteral("DF_NUM"), piece},
                {QStringLiteral("NATURE"), QStringLiteral("Ligne")}, {QStringLiteral("MONTANT_DEBIT"), D}, {QStringLiteral("MONTANT_CREDIT"), C},
                {QStringLiteral("BASE_HT"), B}, {QStringLiteral("DF_TYPE_TVA"), Taux}, {QStringLiteral("ACHAT_ID"), Achat ? 1 : 0},
                {QStringLiteral("PROVENANCE"), QStringLiteral("A")}, {QStringLiteral("PER_DECLA_TVA"), 0}});
    };
    // The second row swaps debit and credit and carries neither VAT code nor base, so the entry
    // balances and its base counts once. A credit of 200 on 4457110000 gets a debit of 200 on
    // 4110000000.
    ecrire(1, Compte, Code, Debit, Credit, Base);
    ecrire(2, Achat ? QStringLiteral("4010000000") : QStringLiteral("4110000000"), QString(), Credit, Debit, 0);
}

void DeclaTVACA3Fixture::vente(double Base, const QDate& Date)
{
    // Two entries: vente(1000) credits 1000 on the sales account, then 200 of tax. Only the tax
    // line carries the base of 1000.
    ligne(QStringLiteral("7010300000"), QStringLiteral("03"), 0, Base, 0, Date);
    ligne(QStringLiteral("4457110000"), QStringLiteral("03"), 0, arrondi(Base * 0.2, 2), Base, Date);
}

void DeclaTVACA3Fixture::achat(double Tva, const QDate& Date)
{
    // The base is worked back from tax at 20 %: 300 of VAT stands for 1500.
    ligne(QStringLiteral("4456610000"), QStringLiteral("03"), Tva, 0, Tva * 5, Date, true);
}

void DeclaTVACA3Fixture::precedente(int Id, double Case27, double Rembourse)
{
    // Counts quarters back from the first of 2025: Id 1 runs from 1 October to 31 December 2024,
    // Id 2 would start on 1 January 2025.
    const QDate debut = DebutT1.addMonths(-3 * (2 - Id));
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), debut.startOfDay()},
            {QStringLiteral("DATE_FIN"), debut.addMonths(3).addDays(-1).startOfDay()},
            {QStringLiteral("ETAT"), QString::fromUtf8("Déclarée et payée")}});
    inserer(
        QStringLiteral("DECLARATION_TVA_CA3"), {{QStringLiteral("ID"), Id}, {QStringLiteral("CASE_27"), Case27}, {QStringLiteral("CASE_27J"), 0.0}});
    // A zero refund leaves the return without a payment row.
    if (Rembourse != 0)
        inserer(QStringLiteral("DECLA_TVA_RGLT"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("TYPE_RGLT"), QStringLiteral("Remboursement")},
                {QStringLiteral("MONTANT_REGLE"), Rembourse}});
}

void DeclaTVACA3Fixture::preparer(int Id, const QDate& Debut, const QDate& Fin)
{
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin.startOfDay()},
            {QStringLiteral("ETAT"), QStringLiteral("En cours")}});
    Rouvrir(md->TblListeDeclaTVA);
    // The list row must be current before the balance is computed and the amount due written into
    // it. A failed ASSERT leaves this helper only, not the calling test.
    ASSERT_TRUE(md->TblListeDeclaTVA.Locate(QStringLiteral("ID"), Id));
    const bool debit = ParamGeneraux->WGestionTVA() == QStringLiteral("D");
    if (debit)
        md->CalculSoldeTVADebit(Debut, Fin);
    else
        md->CalculSoldeTVAEncaissement(Debut, Fin);
    MettreEnEdition(md->TblListeDeclaTVA);
    // Uses the two totals that the balance calculation has just left in the module, so it cannot
    // move above it.
    Champ(md->TblListeDeclaTVA, "MONTANT_DU").SetAsFloat(md->TVACollectee - md->TVADeductible);
    md->MajPaiementDeclaration();
    md->TblListeDeclaTVA.Post();

    Rouvrir(md->TblDeclaTVA, {{"ID", Id}});
    // A saved boxes row is edited rather than appended again, so preparing the same Id twice keeps
    // one record.
    if (md->TblDeclaTVA.IsEmpty()) {
        md->TblDeclaTVA.Append();
        Champ(md->TblDeclaTVA, "ID").SetAsInteger(Id);
    } else
        md->TblDeclaTVA.Edit();
    // The header is written with its rules detached, as the returns window writes it.
    const std::pair<const char*, QVariant> entete[]
        = {{"DATE_DEBUT", Debut.startOfDay()}, {"DATE_FIN", Fin.startOfDay()}, {"PERIODICITE", ParamGeneraux->WPeriodeTVA()}};
    for (const auto& [nom, valeur] : entete) {
        TField& f = Champ(md->TblDeclaTVA, nom);
        // The rule is put back as soon as the value is in, so that dates typed later in the window
        // are still validated.
        const auto regle = f.OnValidate;
        f.OnValidate = nullptr;
        f.SetValue(valeur);
        f.OnValidate = regle;
    }
    // The boxes are computed while the record is still being edited, after its header, and the
    // Post below stores both together.
    if (debit)
        md->CalculCasesDebit(Debut, Fin);
    else
        md->CalculCasesEncaissement(Debut, Fin);
    md->TblDeclaTVA.Post();
    Rouvrir(md->TblListeDeclaTVARglt);
}

void DeclaTVACA3Fixture::fixer(const char* Nom, double Valeur)
{
    // Needs a record left current by preparer; the value is posted at once, so a window opened
    // afterwards shows it.
    MettreEnEdition(md->TblDeclaTVA);
    Champ(md->TblDeclaTVA, Nom).SetAsFloat(Valeur);
    md->TblDeclaTVA.Post();
}

double DeclaTVACA3Fixture::champ(const char* Nom) const
{
    return Champ(md->TblDeclaTVA, Nom).AsFloat();
}
