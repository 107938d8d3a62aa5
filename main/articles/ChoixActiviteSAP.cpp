/*
 * Shows SAP_ACTIVITES in a modal grid and hands back two codes from the row the query stands on
 * when the dialog is accepted. The query, the model and the grid last only for the call. "Valider"
 * and a double click take the same path, so what follows exec() has to hold for both.
 */
#include "ChoixActiviteSAP.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "QrSigma.h"
#include "TailleEcran.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// CodeNature is an input as well as a result with option 1. When the answer is false, neither
// string has been touched.
bool ChoisirCodeActiviteSAP(QString& CodeNature, QString& CodeActivite, int Option)
{
    QDialog dialogue;
    dialogue.setObjectName(QStringLiteral("FrmChoixActiviteSAP"));
    dialogue.setWindowTitle(QStringLiteral("Sélection du code nature et du code activité"));
    TSQuery activites;
    activites.SetSQL(Option == 1 ? QStringLiteral("SELECT * FROM SAP_ACTIVITES WHERE CODE_REF_NATURE "
                                                  "= :CODE_REF_NATURE ORDER BY ACTIVITE")
                                 : QStringLiteral("SELECT * FROM SAP_ACTIVITES ORDER BY "
                                                  "CODE_REF_NATURE, ACTIVITE"));
    // The parameter exists only in the statement of option 1, so it is set under the same
    // condition. The trim keeps spaces around the code from spoiling the match.
    if (Option == 1)
        activites.ParamByName(QStringLiteral("CODE_REF_NATURE")).SetAsString(CodeNature.trimmed());
    activites.AddField(QStringLiteral("CODE_REF_NATURE"), ftString, 3).SetDisplayLabel(QStringLiteral("Code nature"));
    activites.AddField(QStringLiteral("NATURE_PRESTATION_LIB_COURT"), ftString, 100).SetDisplayLabel(QStringLiteral("Nature"));
    activites.AddField(QStringLiteral("ACTIVITE"), ftString, 7).SetDisplayLabel(QStringLiteral("Code activité"));
    activites.AddField(QStringLiteral("ACTIVITE_LIB"), ftString, 255).SetDisplayLabel(QStringLiteral("Activité"));
    activites.Open();
    auto* modele = new DataSetModel(&activites, &dialogue);
    modele->SetColumns({QStringLiteral("CODE_REF_NATURE"), QStringLiteral("NATURE_PRESTATION_LIB_COURT"), QStringLiteral("ACTIVITE"),
        QStringLiteral("ACTIVITE_LIB")});
    auto* grille = new TGrille(QStringLiteral("DbgActivites"), &activites, modele, &dialogue);
    grille->SuivreDataSet();
    auto* valider = BoutonVerre(&dialogue, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);
    auto* annuler = BoutonVerre(&dialogue, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    // With no row there is nothing to accept; a nature without activities leaves only "Annuler".
    valider->setEnabled(!activites.IsEmpty());
    QObject::connect(valider, &QPushButton::clicked, &dialogue, &QDialog::accept);
    QObject::connect(annuler, &QPushButton::clicked, &dialogue, &QDialog::reject);
    QObject::connect(grille, &QTableView::doubleClicked, &dialogue, &QDialog::accept);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(valider);
    boutons->addWidget(annuler);
    auto* page = new QVBoxLayout(&dialogue);
    page->addWidget(grille);
    page->addLayout(boutons);
    TaillerFenetre(dialogue, {720, 420});
    // The second test covers an acceptance that did not come from "Valider": without a row there
    // is no code to read.
    if (dialogue.exec() != QDialog::Accepted || activites.IsEmpty())
        return false;
    CodeNature = activites.FieldByName(QStringLiteral("CODE_REF_NATURE")).AsString();
    CodeActivite = activites.FieldByName(QStringLiteral("ACTIVITE")).AsString();
    return true;
}
