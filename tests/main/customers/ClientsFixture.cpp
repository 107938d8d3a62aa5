/*
 * Puts a customer data module over the parameters fixture and offers two ways to a customer. One
 * writes finished rows with plain SQL; the other fills a card through the module's datasets and
 * saves it with the module's own command. For a card, the row is appended, the card opened and its
 * fields set, then the save is run. The module is created after the settings and destroyed before
 * the base fixture is taken down.
 */
#include "ClientsFixture.h"

#include "UStdCom1Fiche.h"

void ClientsFixture::SetUp()
{
    ParametersFixture::SetUp();
    if (HasFatalFailure())
        return;
    ParamGeneraux->SetSaiManCLICode(false);
    ParamGeneraux->SetPrefCLI(true);
    ParamGeneraux->SetPrefCLIVal(QStringLiteral("CL"));
    ParamGeneraux->SetPrefCLINb(5);
    ParamGeneraux->SetNumDepCLI(1);
    ParamGeneraux->SetOpeConfSupp(false);
    ParamGeneraux->SetConfAnnulation(false);
    md = std::make_unique<TMdClient>();
}

void ClientsFixture::TearDown()
{
    md.reset();
    ParametersFixture::TearDown();
}

void ClientsFixture::client(const QString& Code, const QString& Nom, const QString& Actif, const QString& VilleLivraison)
{
    // Used by position below: 0 code, 1 name, 2 active flag, 3 delivery town. Each insert receives
    // only the parameters its text names.
    const ParametresSql v
        = {{QStringLiteral("C"), Code}, {QStringLiteral("N"), Nom}, {QStringLiteral("A"), Actif}, {QStringLiteral("V"), VilleLivraison}};
    sql(QStringLiteral("INSERT INTO CLIENT (CLI_CODE, COD_CIV, CLI_RAISOC, ACTIF) VALUES (:C, 'SARL', :N, :A)"), {v[0], v[1], v[2]});
    sql(QStringLiteral("INSERT INTO CLI_ADR_SIEGE (CLI_CODE, CLI_CP, CLI_VILLE) VALUES (:C, '75001', 'PARIS')"), {v[0]});
    sql(QStringLiteral("INSERT INTO CLI_ADR (CLI_CODE, CLI_CP, CLI_VILLE) VALUES (:C, '44000', :V)"), {v[0], v[3]});
}

bool ClientsFixture::enregistrer()
{
    return ExecuterCommande([this] { md->EnregistrerClient(); }, md->TblClient, {QStringLiteral("CLI_CODE")});
}

void ClientsFixture::texte(TDataSet& DataSet, const char* Champ, const QString& Valeur)
{
    // Nothing is posted here; the value waits in the edited row for the save.
    DataSet.Edit();
    DataSet.FieldByName(QString::fromLatin1(Champ)).SetAsString(Valeur);
}

void ClientsFixture::nouveauClient(const QString& Nom)
{
    md->TblClient.Open();
    md->TblClient.Append();
    ficheNouveauClient(Nom);
}

void ClientsFixture::ficheNouveauClient(const QString& Nom)
{
    md->OuvrirFicheClient();
    texte(md->TblClient, "COD_CIV", QStringLiteral("SARL"));
    texte(md->TblClient, "CLI_RAISOC", Nom);
    texte(md->TblCliAdrSiege, "CLI_ADR1", QStringLiteral("1 rue de la Paix"));
    texte(md->TblCliAdrSiege, "CLI_CP", QStringLiteral("75001"));
    texte(md->TblCliAdrSiege, "CLI_VILLE", QStringLiteral("PARIS"));
}
