/*
 * Prepares the state the main window needs, builds the window on request and destroys it before
 * the base fixture ends. A small URL handler also registers itself for given schemes and records
 * what QDesktopServices would have opened.
 */
#include "PrincipaleFixture.h"
#include "Globales.h"

#include "Globales.h"

#include <QDesktopServices>

void FenetrePrincipaleTest::SetUp()
{
    TableauBordMasque = false;
    ParametersFixture::SetUp();
}

void FenetrePrincipaleTest::lignesDeDepart()
{
    sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Entreprise Essai')"));
}

void FenetrePrincipaleTest::TearDown()
{
    // The window goes first, while what the base fixture set up still exists.
    fenetre_.reset();
    ParametersFixture::TearDown();
}

TFrmPrincipale& FenetrePrincipaleTest::Fenetre()
{
    // A second call builds the new window before the assignment destroys the old one, so earlier
    // references and control pointers then dangle.
    fenetre_ = std::make_unique<TFrmPrincipale>();
    fenetre_->show();
    return *fenetre_;
}

void FenetrePrincipaleTest::AjouterExercice(int Id, const QDate& Debut, const QDate& Fin, bool Cloture)
{
    sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (:ID, :DEB, :FIN, :CLOT, 'F')"),
        {{QStringLiteral("ID"), Id}, {QStringLiteral("DEB"), Debut.startOfDay()}, {QStringLiteral("FIN"), Fin.startOfDay()},
            {QStringLiteral("CLOT"), Cloture ? QStringLiteral("T") : QStringLiteral("F")}});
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
