/*
 * Offers the export formats as radio buttons and passes the chosen one to an export module that
 * the dialog owns. The button number is the only link between the choice and the format: it is
 * given in the constructor and converted to TFormatContacts on export. The export does not close
 * the dialog, so another format can be produced straight after.
 */
#include "FExportContact.h"

#include "Abort.h"
#include "BoutonVerre.h"
#include "MExportContact.h"
#include "Messages.h"
#include "TailleEcran.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmExportContact::TFrmExportContact(QWidget* parent)
    : QDialog(parent)
    , Module(new TMdExportContact(this))
{
    setObjectName(QStringLiteral("FrmExportContact"));
    setWindowTitle(QStringLiteral("Exportation des contacts clients"));
    FrmExportContact = this;
    auto* boite = new QGroupBox(QStringLiteral("Format d'exportation"), this);
    boite->setObjectName(QStringLiteral("RgFormat"));
    boite->setToolTip(QStringLiteral("Sélectionner le format d'exportation de vos contact client"));
    auto* choix = new QVBoxLayout(boite);
    RgFormat = new QButtonGroup(this);
    // Numbers run from 0 to 4 in the order of the labels and are later cast to TFormatContacts, so
    // reordering or inserting a label requires the same change in that enumeration.
    int numero = 0;
    for (const char* libelle :
        {"Format CSV Google (importation dans un compte Google GMail)", "Format CSV Outlook (importation dans Outlook ou une autre application)",
            "VCard, un seul fichier : (recommandé pour les utilisateurs de Palm Desktop)",
            "VCard, un fichier .VCF par contact : (compatible Outlook)", "Format Netscape/Thunderbird"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(libelle), boite);
        // The object name uses the number before it is incremented, so "RgFormat2" is the button
        // whose id is 2.
        radio->setObjectName(QStringLiteral("RgFormat%1").arg(numero));
        RgFormat->addButton(radio, numero++);
        choix->addWidget(radio);
    }
    BtnExporter = BoutonVerre(this, QStringLiteral("BtnExporter"), QStringLiteral("Exporter"), RougeRepos, RougeSurvol);
    BtnExporter->setToolTip(QStringLiteral("Exporter les contacts dans le format de fichier sélectionné"));
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnAnnuler->setToolTip(QStringLiteral("Annuler l'exportation des contacts clients"));
    // BtnExporterClick may stop through Abort(), so it runs inside ExecuterCommande instead of
    // being connected directly.
    connect(BtnExporter, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnExporterClick(); }); });
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnExporter);
    bas->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(boite);
    page->addLayout(bas);
    TaillerFenetre(*this, {560, 300});
}

TFrmExportContact::~TFrmExportContact()
{
    // The test protects the pointer of another dialog that may have taken the global in the
    // meantime.
    if (FrmExportContact == this)
        FrmExportContact = nullptr;
}

void TFrmExportContact::BtnExporterClick()
{
    const int format = RgFormat->checkedId();
    // No button is ticked at the start, so checkedId() is -1 until the user chooses; that value
    // must not reach the cast below.
    if (format < 0) {
        MessageDlgErreur(QStringLiteral("La sélection du format d'exportation est obligatoire"));
        // The name belongs to the group box, as the QButtonGroup held in RgFormat is not a widget
        // and cannot take the focus.
        findChild<QWidget*>(QStringLiteral("RgFormat"))->setFocus(Qt::OtherFocusReason);
        // Ends the command here, after the message, so the export is not reached without a format.
        Abort();
    }
    // The folder is read once, so the message names exactly the one the export was given.
    const QString dossier = DossierExportContacts();
    Module->Exporter(static_cast<TFormatContacts>(format), dossier);
    // Shown only once Exporter has returned; an exception raised there skips this message.
    MessageDlgInfo(QStringLiteral("Les contacts ont été exportés dans le répertoire : ") + dossier);
}
