#include "PrincipaleFixture.h"

#include "Brenvo_Gestion_TVA.h"
#include "Globales.h"
#include "Query.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int AttenteMs = 5;
constexpr int AbandonMs = 3000;

void SurveillerFermeture(QPointer<QWidget> Fenetre, std::shared_ptr<QElapsedTimer> Chrono)
{
    if (!Fenetre || !Fenetre->isVisible())
        return;
    if (Chrono->elapsed() > AbandonMs) {
        ADD_FAILURE() << "la fenêtre modale est restée ouverte : " << Fenetre->windowTitle().toStdString();
        Fenetre->close();
        return;
    }
    QTimer::singleShot(AttenteMs, [Fenetre, Chrono] { SurveillerFermeture(Fenetre, Chrono); });
}

void AttendreFenetre(std::function<void(QWidget*)> Action, std::shared_ptr<QElapsedTimer> Chrono)
{
    QWidget* modale = QApplication::activeModalWidget();
    if (modale == nullptr) {
        if (Chrono->elapsed() > AbandonMs) {
            ADD_FAILURE() << "aucune fenêtre modale ne s'est ouverte";
            return;
        }
        QTimer::singleShot(AttenteMs, [Action, Chrono] { AttendreFenetre(Action, Chrono); });
        return;
    }
    const QPointer<QWidget> garde(modale);
    Action(modale);
    Chrono->restart();
    SurveillerFermeture(garde, Chrono);
}

} // namespace

void FenetrePrincipaleTest::SetUp()
{
    home.installDatabase();
    WErreur = false;
    IdExerciceCourant = 0;
    DebutExerciceCourant = QDate();
    FinExerciceCourant = QDate();
    ExerciceCourantCloture = false;
    TypeDFCourant.clear();
    TableauBordMasque = false;
    module = std::make_unique<TMdBaseFactDev>();
    ASSERT_TRUE(module->DataModuleCreate());
    MdBaseFactDev = module.get();
    // The program body opens no main window without a company.
    Sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Entreprise Essai')"));
    ASSERT_TRUE(CreerParametres());
}

void FenetrePrincipaleTest::TearDown()
{
    fenetre_.reset();
    LibererParametres();
    MdBaseFactDev = nullptr;
    module.reset();
}

TFrmPrincipale& FenetrePrincipaleTest::Fenetre()
{
    fenetre_ = std::make_unique<TFrmPrincipale>();
    fenetre_->show();
    return *fenetre_;
}

void FenetrePrincipaleTest::Sql(const QString& Texte, const QVariantMap& Parametres)
{
    TQuery requete;
    requete.SetDatabase(&module->VaDovuzADO);
    requete.SetSQL(Texte);
    for (auto it = Parametres.cbegin(); it != Parametres.cend(); ++it)
        requete.ParamByName(it.key()).SetValue(it.value());
    requete.ExecSQL();
}

void FenetrePrincipaleTest::AjouterExercice(int Id, const QDate& Debut, const QDate& Fin, bool Cloture)
{
    Sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (:ID, :DEB, :FIN, :CLOT, 'F')"),
        {{QStringLiteral("ID"), Id}, {QStringLiteral("DEB"), Debut.startOfDay()}, {QStringLiteral("FIN"), Fin.startOfDay()},
            {QStringLiteral("CLOT"), Cloture ? QStringLiteral("T") : QStringLiteral("F")}});
}

void SurFenetreModale(std::function<void(QWidget* Fenetre)> Action)
{
    auto chrono = std::make_shared<QElapsedTimer>();
    chrono->start();
    QTimer::singleShot(0, [Action, chrono] { AttendreFenetre(Action, chrono); });
}

AdressesOuvertes::AdressesOuvertes(const QStringList& Schemas)
    : schemas_(Schemas)
{
    for (const QString& schema : schemas_)
        QDesktopServices::setUrlHandler(schema, this, "Ouvrir");
}

AdressesOuvertes::~AdressesOuvertes()
{
    for (const QString& schema : schemas_)
        QDesktopServices::unsetUrlHandler(schema);
}

void AdressesOuvertes::Ouvrir(const QUrl& Adresse)
{
    Adresses << Adresse;
}
