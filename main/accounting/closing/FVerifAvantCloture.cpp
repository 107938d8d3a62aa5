/*
 * Shows, for the current fiscal year, eight counts of documents still to validate or to settle.
 * The constructor makes one row per query of its own TMdCloture and keeps each query with its
 * label in comptes_. The labels stay blank until showEvent walks these pairs and fills them
 * through Compter, so a new showing gives fresh figures.
 */
#include "FVerifAvantCloture.h"

#include "BoutonVerre.h"
#include "Globales.h"
#include "HtmlLabel.h"
#include "MCloture.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmVerifAvantCloture::TFrmVerifAvantCloture(QWidget* parent)
    : QDialog(parent)
    , module_(new TMdCloture(this))
{
    setObjectName(QStringLiteral("FrmVerifAvantCloture"));
    setWindowTitle(QStringLiteral("Vérification avant clôture"));
    // Closing deletes the dialog, and the module with it as its child: create it with new and keep
    // no use of it after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* colonne = new QVBoxLayout(this);
    auto* titre = new HtmlLabel(this);
    titre->setObjectName(QStringLiteral("LblTitre"));
    titre->SetHtml(QStringLiteral("<FONT size=\"13\"><B>Vérification avant clôture de l'exercice ?</B></FONT>"));
    colonne->addWidget(titre);

    const std::pair<TSQuery*, const char*> lignes[] = {
        {&module_->QrFactNV, "Nombre de factures non validées"},
        {&module_->QrFactNR, "Nombre de factures validées non réglées"},
        {&module_->QrAcptNV, "Nombre de factures d'acomptes non validées"},
        {&module_->QrAcptNR, "Nombre de factures d'acomptes validées non réglées"},
        {&module_->QrAvoirNV, "Nombre de factures d'avoir non validées"},
        {&module_->QrAvoirNR, "Nombre de factures d'avoir validées non remboursées"},
        {&module_->QrAANV, "Nombre de factures d'avoir d'acomptes non validées"},
        {&module_->QrAANR, "Nombre de factures d'avoir d'acomptes validées et non remboursées"},
    };
    auto* grille = new QGridLayout;
    for (const auto& [requete, libelle] : lignes) {
        // A new QGridLayout already reports one row, so the first line goes to row 1 and the eight
        // fill rows 1 to 8.
        const int rang = grille->rowCount();
        auto* texte = new QLabel(QString::fromUtf8(libelle) + QStringLiteral("...................."), this);
        auto* nombre = new QLabel(this);
        // Drops the leading "Qr" of the query's name: "QrAANR" gives "NbAANR". The module must
        // have named its queries by then, hence its creation in the initialiser list.
        nombre->setObjectName(QStringLiteral("Nb") + requete->objectName().mid(2));
        grille->addWidget(texte, rang, 0);
        grille->addWidget(nombre, rang, 1);
        comptes_.emplace_back(requete, nombre);
    }
    colonne->addLayout(grille);

    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnFermer);
    colonne->addLayout(boutons);
}

void TFrmVerifAvantCloture::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ExecuterCommande([this] {
        // The year is read at each showing, so the counts follow a change of IdExerciceCourant.
        for (const auto& [requete, nombre] : comptes_)
            nombre->setText(QString::number(module_->Compter(*requete, IdExerciceCourant)));
    });
}
