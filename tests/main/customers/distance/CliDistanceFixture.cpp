/*
 * Gives the distance tests an open company, customers to locate, and a local server that answers
 * in place of the maps service. A test inserts customers, prepares answers with routes(), statut()
 * or reponse(), and passes them to servir() before executer() runs the window. journal() and
 * ligne() then read back what the calculation logged and stored. The fixed clock matters to both
 * ends: it names the log file and stamps the lines that journal() strips.
 */
#include "CliDistanceFixture.h"

#include "AppSettings.h"
#include "FCliDistance.h"
#include "Horloge.h"
#include "ModalDriver.h"
#include "UClasses.h"
#include "UStdCom1Fiche.h"

#include <QFile>
#include <QPushButton>

// The company's address as inserted by lignesDeDepart(), in the form arrivee() builds; the two
// must be changed together.
const QString CliDistanceFixture::Depart = QStringLiteral("2 rue Crébillon 44000 NANTES");

void CliDistanceFixture::lignesDeDepart()
{
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Essai")}, {QStringLiteral("ACTIVITE"), 1},
            {QStringLiteral("ENT_ADR1"), QStringLiteral("2 rue Crébillon")}, {QStringLiteral("ENT_CP"), QStringLiteral("44000")},
            {QStringLiteral("ENT_VILLE"), QStringLiteral("NANTES")}, {QStringLiteral("LATITUDE"), QStringLiteral("47.2133")},
            {QStringLiteral("LONGITUDE"), QStringLiteral("-1.5604")}, {QStringLiteral("DT_DEBUT_ACT"), QDate(2020, 6, 1)}});
    exercice(1, 2025);
}

void CliDistanceFixture::SetUp()
{
    // Set before the company is opened, within the fiscal year 2025 inserted above. journal()
    // expects this very time, down to the second.
    HorlogeProgramme = [] { return QDateTime(QDate(2025, 3, 10), QTime(9, 5, 3)); };
    OpenedCompanyFixture::SetUp();
}

void CliDistanceFixture::TearDown()
{
    OpenedCompanyFixture::TearDown();
    HorlogeProgramme = nullptr;
}

void CliDistanceFixture::client(const QString& Code, const QString& Rue, const QString& CodePostal, const QString& Ville)
{
    inserer(QStringLiteral("CLIENT"),
        {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_RAISOC"), Code}, {QStringLiteral("CIVILITE"), 0},
            {QStringLiteral("CLI_ADR_FACT"), 0}});
    // Coordinates and distance start at zero, so a value found later by ligne() comes from the
    // calculation.
    inserer(QStringLiteral("CLI_ADR"),
        {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_ADR1"), Rue}, {QStringLiteral("CLI_CP"), CodePostal},
            {QStringLiteral("CLI_VILLE"), Ville}, {QStringLiteral("CLI_LAT"), QStringLiteral("0")}, {QStringLiteral("CLI_LONG"), QStringLiteral("0")},
            {QStringLiteral("CLI_KMS"), 0}});
}

QString CliDistanceFixture::arrivee(const QString& Rue, const QString& CodePostal, const QString& Ville)
{
    return Rue + QLatin1Char(' ') + CodePostal + QLatin1Char(' ') + Ville;
}

QJsonObject CliDistanceFixture::routes(const std::vector<RouteFactice>& Routes)
{
    QJsonArray liste;
    // Each entry becomes a route with a single leg. 1500 metres give the value 1500 and the text
    // "1500 m"; the duration's value is always 60, and only its text varies. An empty vector gives
    // an OK status with no route.
    for (const RouteFactice& r : Routes)
        liste.append(QJsonObject{
            {QStringLiteral("legs"),
                QJsonArray{QJsonObject{
                    {QStringLiteral("distance"),
                        QJsonObject{{QStringLiteral("value"), r.metres}, {QStringLiteral("text"), QStringLiteral("%1 m").arg(r.metres)}}},
                    {QStringLiteral("duration"), QJsonObject{{QStringLiteral("value"), 60}, {QStringLiteral("text"), QString::fromUtf8(r.duree)}}}}}},
            // Nantes, then 0.01° north and 0.02° east of it.
            {QStringLiteral("overview_polyline"), QJsonObject{{QStringLiteral("points"), QStringLiteral("cjd_HnwoHo}@_|B")}}}});
    return reponse(QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")}, {QStringLiteral("routes"), liste}});
}

QJsonObject CliDistanceFixture::statut(const QString& Statut)
{
    return reponse(QJsonObject{{QStringLiteral("status"), Statut}, {QStringLiteral("routes"), QJsonArray{}}});
}

// The number stands beside the body, apart from the status word that routes() and statut() put
// inside it.
QJsonObject CliDistanceFixture::reponse(const QJsonValue& Corps, int Statut)
{
    return {{QStringLiteral("statut"), Statut}, {QStringLiteral("corps"), Corps}};
}

void CliDistanceFixture::servir(const QJsonObject& Itineraires, const QJsonObject& Lieux)
{
    QJsonObject geocodeur = Lieux;
    // Added to a copy of the caller's places, and replaces a "*" entry already there.
    geocodeur.insert(QStringLiteral("*"),
        QJsonArray{reponse(QJsonObject{{QStringLiteral("status"), QStringLiteral("ZERO_RESULTS")}, {QStringLiteral("results"), QJsonArray{}}})});
    serveur = std::make_unique<ServeurReponses>(
        QJsonObject{{QStringLiteral("/maps/api/directions/json"), Itineraires}, {QStringLiteral("/maps/api/geocode/json"), geocodeur}});
    // The address is known only once the server exists, so the setting is written last.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceCartes"), serveur->adresse());
}

void CliDistanceFixture::executer(const std::function<void(TFrmCliDistance&)>& Action)
{
    // Registered before the window is created, because the creation below returns only once the
    // modal window is closed. The action may therefore use references to this call's variables,
    // and close() must end it.
    OnNextModal(QStringLiteral("FrmCliDistance"), [&](QWidget* w) {
        auto& fenetre = *static_cast<TFrmCliDistance*>(w);
        if (Action)
            Action(fenetre);
        else
            fenetre.BtnLancer->click();
        fenetre.close();
    });
    CreerFicheSelect(FrmCliDistance);
    ExpectModalStepsDone();
}

QStringList CliDistanceFixture::journal()
{
    QFile fichier(NomLogOperation(QStringLiteral("calcul_distances"), Maintenant()));
    EXPECT_TRUE(fichier.open(QIODevice::ReadOnly)) << fichier.fileName().toStdString();
    QStringList lignes = QString::fromLatin1(fichier.readAll()).split(QStringLiteral("\r\n"));
    // Each log line ends with a line break, so the split leaves an empty last piece: "a", "b", "".
    // It is checked and removed.
    EXPECT_EQ(lignes.takeLast(), QString());
    // The stamp is 20 characters long: 10 for the date, 8 for the time and two spaces. Lines
    // without it are kept whole.
    for (QString& l : lignes)
        if (l.startsWith(QStringLiteral("10/03/2025 09:05:03 ")))
            l = l.mid(20);
    return lignes;
}

QString CliDistanceFixture::ligne(const QString& Code)
{
    // A column name cannot be a bound parameter, so it is put into the text; the customer code is
    // bound.
    const auto colonne = [&](const char* Nom) {
        return valeur(QStringLiteral("SELECT %1 FROM CLI_ADR WHERE CLI_CODE = :C").arg(QLatin1StringView(Nom)), {{QStringLiteral("C"), Code}});
    };
    // Gives distance|duration|latitude|longitude. Passing the distance through a double drops
    // trailing zeros, 12.50 becoming 12.5, and a null duration leaves nothing between its bars.
    return QString::number(colonne("CLI_KMS").toDouble()) + QLatin1Char('|') + colonne("CLI_TEMPS_TRAJET").toString() + QLatin1Char('|')
        + colonne("CLI_LAT").toString() + QLatin1Char('|') + colonne("CLI_LONG").toString();
}
