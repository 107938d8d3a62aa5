// The three addresses of the customer card: the choice of the billing and delivery addresses, the
// unknown head office, and the completion of postcodes and towns from the postcode list.
#include "FAjoutModClient_2.h"

#include "DataSource.h"
#include "FieldBinder.h"
#include "MClient.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QAbstractButton>

namespace {

const QStringList ColonnesCopiees = {QStringLiteral("CLI_ADR1"), QStringLiteral("CLI_ADR2"), QStringLiteral("CLI_LIEU_DIT"), QStringLiteral("CLI_CP"),
    QStringLiteral("CLI_VILLE"), QStringLiteral("CLI_PAYS")};

} // namespace

QGridLayout* TFrmAjoutModClient_2::PreparerAdresse(
    TAdresseCarte& Adresse, TFieldBinder* Binder, QWidget* Parent, const QString& ColonneCP, const QString& ColonneVille, const TNomsAdresse& Noms)
{
    TMdClient& m = *MdClient;
    // Billing and personal-services addresses go on to their town once the postcode gave it.
    Adresse.FocusVilleTrouvee = &Adresse == &Facturation || &Adresse == &AdresseSAP;
    return Adresse.Preparer(
        Binder, Parent, ColonneCP, ColonneVille, Noms, QStringLiteral("ADR_FORCEE"), {&m.QrRechCP, &m.QrListeVille, &m.QrCodePostaux},
        [this](const std::function<void()>& Action) { Commande(Action); }, [this] { return !quitte_; });
}

void TFrmAjoutModClient_2::AfficherChoixAdresse(bool EstFacturation)
{
    const int drapeau = MdClient->TblClient.FieldByName(EstFacturation ? QStringLiteral("CLI_ADR_FACT") : QStringLiteral("CLI_ADR_F")).AsInteger();
    QButtonGroup* groupe = EstFacturation ? RgAdrFact : RgAdresseFact;
    const int choix = drapeau != 0 ? 1 : 0;
    if (groupe->checkedId() == choix)
        ChoisirAdresse(EstFacturation, choix);
    else
        groupe->button(choix)->setChecked(true);
}

void TFrmAjoutModClient_2::ChoisirAdresse(bool EstFacturation, int Choix)
{
    TMdClient& m = *MdClient;
    TAdresseCarte& adresse = EstFacturation ? Facturation : Livraison;
    TField& drapeau = m.TblClient.FieldByName(EstFacturation ? QStringLiteral("CLI_ADR_FACT") : QStringLiteral("CLI_ADR_F"));
    if (drapeau.AsInteger() != Choix) {
        if (m.TblClient.State() == dsBrowse)
            m.TblClient.Edit();
        drapeau.SetAsInteger(Choix);
    }
    for (QWidget* w : adresse.Controles)
        w->setEnabled(Choix == 1);
    if (Choix == 1)
        return;
    const QString suffixe = EstFacturation ? QStringLiteral("_FACT") : QString();
    adresse.Ligne->Edit();
    // The post-office box follows at save, with the rest of the address.
    for (const QString& colonne : ColonnesCopiees)
        adresse.Ligne->FieldByName(colonne + suffixe).SetValue(m.TblCliAdrSiege.FieldByName(colonne).Value());
    adresse.Ligne->FieldByName(QStringLiteral("ADR_FORCEE")).SetAsString(QStringLiteral("F"));
    if (EstFacturation)
        adresse.Ligne->FieldByName(QStringLiteral("ADR_INCONNUE")).SetAsString(QStringLiteral("F"));
}

void TFrmAjoutModClient_2::AdresseInconnueCochee(bool Coche)
{
    TSQuery& siege = MdClient->TblCliAdrSiege;
    siege.Edit();
    // Unticked, the head office is a known address again: the save then asks for it.
    siege.FieldByName(QStringLiteral("ADR_INCONNUE")).SetAsString(Coche ? QStringLiteral("T") : QStringLiteral("F"));
    if (Coche)
        for (const char* colonne : {"CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS"})
            siege.FieldByName(QString::fromUtf8(colonne)).SetAsString(QString());
    for (QWidget* w : Siege.Controles)
        w->setEnabled(!Coche);
    if (auto* pays = findChild<QWidget*>(QStringLiteral("EdPays")))
        pays->setEnabled(!Coche);
}
