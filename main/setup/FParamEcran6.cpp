/*
 * Closes the wizard: the user confirms having read the conditions of use, gets a last hint, and
 * the company file is opened. Both the button and the window's close request go through Terminer,
 * so the same confirmation applies to each. A click on the label opens the conditions in TFrmCGU,
 * a separate read-only dialog.
 */
#include "FParamEcran6.h"

#include "MBaseFactDev.h"
#include "Messages.h"
#include "TailleEcran.h"
#include "UOuvertureDossier.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmParamEcran6::TFrmParamEcran6(QWidget* parent)
    : TFenetreAssistant(QStringLiteral("FrmParamEcran6"), QStringLiteral("Paramétrage de l'application [Fin du paramétrage]"), parent)
{
    auto* titre = new QLabel(QStringLiteral("<b>Votre paramétrage est terminé</b>"), this);
    auto* texte
        = new QLabel(QStringLiteral("Les coordonnées et les réglages de votre entreprise sont enregistrés. Prenez connaissance des conditions "
                                    "d'utilisation du logiciel, puis cliquez sur \"Terminer\" pour commencer à l'utiliser."),
            this);
    texte->setWordWrap(true);
    // The box has no caption of its own; its text is a separate label, so that clicking the words
    // opens the conditions instead of changing the tick.
    CbxCGU = Case("CbxCGU", QString(), this);
    LblCGU = Libelle("LblCGU", QStringLiteral("<u>Je reconnais avoir pris connaissance des conditions d'utilisation du logiciel</u>"), this);
    LblCGU->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, hence the event filter; eventFilter below does the work.
    LblCGU->installEventFilter(this);
    BtnTerminer = Bouton("BtnTerminer", QStringLiteral("Terminer"), this);
    // Makes Enter trigger "Terminer".
    BtnTerminer->setDefault(true);
    auto* cgu = new QHBoxLayout;
    cgu->addWidget(CbxCGU);
    cgu->addWidget(LblCGU, 1);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(titre);
    colonne->addWidget(texte);
    colonne->addLayout(cgu);
    colonne->addWidget(BtnTerminer, 0, Qt::AlignRight);
    // The box starts ticked. It is set here and not in showEvent, so a choice made by the user
    // survives hiding and showing the window.
    CbxCGU->setChecked(true);
    connect(BtnTerminer, &QPushButton::clicked, this, &TFrmParamEcran6::Terminer);
}

void TFrmParamEcran6::showEvent(QShowEvent* event)
{
    TFenetreAssistant::showEvent(event);
    // Starts each display with no exit chosen.
    Navigation = TSortieAssistant::Aucune;
    ColorerAvancer(BtnTerminer);
}

// Reacts to the release of any mouse button over the label. Returning true consumes that event;
// everything else goes on to the base class.
bool TFrmParamEcran6::eventFilter(QObject* Objet, QEvent* Event)
{
    if (Objet == LblCGU && Event->type() == QEvent::MouseButtonRelease) {
        CreerFicheSelect(FrmCGU);
        return true;
    }
    return TFenetreAssistant::eventFilter(Objet, Event);
}

// Hides the base method of the same name, which takes an exit value. Refusal comes first, so with
// the box off the wizard stays open and no company file is opened.
void TFrmParamEcran6::Terminer()
{
    if (!CbxCGU->isChecked())
        return Refuser(CbxCGU,
            QStringLiteral("Vous devez prendre connaissance des conditions générales d'utilisation du logiciel avant de valider votre "
                           "paramétrage (cocher la case \"Je reconnais avoir pris connaissance...\")"));
    MessageDlgInfo(
        QStringLiteral("Vous pouvez modifier les paramétrages de l'application via le menu \"Paramétrage\" puis les sous-menus \"Paramétrage | "
                       "Application\""));
    // The qualified name is required: inside this class a plain Terminer finds only the version
    // without parameters, and the call would not compile.
    TFenetreAssistant::Terminer(TSortieAssistant::Suivant);
    // A failed save leaves no company to open: the start-up then ends without a word.
    TSQuery& entreprise = MdBaseFactDev->QrEntreprise;
    // Closing and reopening runs the query again, so the emptiness test sees the rows as they are
    // after the wizard's save and not those read earlier.
    entreprise.Close();
    entreprise.Open();
    if (!entreprise.IsEmpty())
        OuvertureDossierEntreprise();
}

// The close button finishes the wizard as "Terminer" does.
void TFrmParamEcran6::DemandeFermeture()
{
    // Since it takes the same path, closing the window with the box unticked is refused as well.
    Terminer();
}

TFrmCGU::TFrmCGU(QWidget* parent)
    : QDialog(parent)
{
    // The object name set here and those given to the children let them be found by name at run
    // time.
    setObjectName(QStringLiteral("FrmCGU"));
    setWindowTitle(QStringLiteral("Conditions Générales d'Utilisation du logiciel Ombrix Zozuv-Oridurud TVA 2020"));
    // Qt deletes the dialog itself once it is closed, so it must be created with new and no
    // pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* texte = new QPlainTextEdit(this);
    texte->setObjectName(QStringLiteral("AdvMemo1"));
    texte->setReadOnly(true);
    texte->setPlainText(QStringLiteral(
        "1. Objet\nLes présentes conditions régissent l'utilisation du logiciel Ombrix Zozuv-Oridurud TVA par l'entreprise qui l'installe.\n\n"
        "2. Licence\nLe logiciel est concédé pour les besoins propres de l'entreprise, sur le poste où il est installé. Toute copie, revente ou mise "
        "à "
        "disposition d'un tiers est interdite.\n\n"
        "3. Données\nLes données saisies restent la propriété de l'entreprise et sont conservées sur son poste. Il lui appartient d'en faire des "
        "sauvegardes régulières.\n\n"
        "4. Responsabilité\nLe logiciel aide à tenir les obligations de facturation, de déclaration et de comptabilité ; l'entreprise reste seule "
        "responsable des informations qu'elle déclare.\n\n"
        "5. Mises à jour\nLes mises à jour corrigent le logiciel et suivent l'évolution de la réglementation ; elles sont proposées au démarrage."));
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    fermer->setObjectName(QStringLiteral("BtnFermer"));
    // accept ends the dialog and, with the attribute set above, also leads to its deletion.
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(texte);
    colonne->addWidget(fermer, 0, Qt::AlignRight);
    TaillerFenetre(*this, {640, 480});
}
