/*
 * Enters one payment mode in a form whose controls write into the current row of QrModePai. The
 * text boxes, the list and the check boxes are tied to fields of that row, while the two radio
 * groups are not: a click handler stores the id of the chosen button, and showEvent turns the
 * stored value back into a checked button. The row has to exist before anything is displayed, so
 * showEvent opens the data, then checks the radios, refreshes the binder and enables the boxes.
 * AjouterModePaiement runs the same form for a screen that has no list of modes.
 */
#include "FAjoutModPai.h"

#include "FModePaiement.h"
#include "FieldBinder.h"
#include "Legende.h"
#include "MBaseFactDev.h"
#include "MModePaiement.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The id of RbJours, fifth button of RgEcheance counted from 0, and so the CHOIX under which a
// number of days is typed.
constexpr int ChoixJours = 4;

// Numbers the buttons from 0 in the order of the list, and these ids are what the row stores.
// Reordering a list or inserting a button in its middle would therefore change the meaning of rows
// already saved; with RgRecette, RbAchat is 0, RbRecette 1 and RbAchatRecette 2.
QButtonGroup* Radios(QWidget* Parent, QGroupBox* Boite, QBoxLayout* Disposition, const std::vector<std::pair<const char*, const char*>>& Boutons)
{
    auto* groupe = new QButtonGroup(Parent);
    int id = 0;
    for (const auto& [nom, libelle] : Boutons) {
        auto* radio = new QRadioButton(Boite);
        DefinirLegende(radio, QString::fromUtf8(libelle));
        radio->setObjectName(QString::fromLatin1(nom));
        groupe->addButton(radio, id++);
        Disposition->addWidget(radio);
    }
    return groupe;
}

} // namespace

TFrmAjoutModPai::TFrmAjoutModPai(QWidget* parent, int Creation)
    : TSaisieReference(
        QStringLiteral("FrmAjoutModPai"), QStringLiteral("Mode de paiement"), MdModePaiement, {QStringLiteral("CODE")}, Creation, parent)
{
    EdCode = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdCode"), QStringLiteral("Code *"), QStringLiteral("CODE"), 10));
    // setText moves the cursor to the end, so its position is kept and put back. Typing "b" inside
    // "AC" gives "AbC" with the cursor at 2, then "ABC" with the cursor still at 2 and not 3.
    // setText does not emit textEdited, so the handler does not call itself.
    connect(EdCode, &QLineEdit::textEdited, this, [this](const QString& Texte) {
        const int position = EdCode->cursorPosition();
        EdCode->setText(Texte.toUpper());
        EdCode->setCursorPosition(position);
    });
    EdLibelle = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdLibelle"), QStringLiteral("Libellé *"), QStringLiteral("LIBELLE"), 30));
    EdPaiement = new TSDBLookupComboBox(this);
    EdPaiement->setObjectName(QStringLiteral("EdPaiement"));
    EdPaiement->SetListSource(&MdModePaiement->DsTypePaiement);
    // Key and displayed text are the same field, so PAIEMENT receives the wording itself and not a
    // code.
    EdPaiement->SetKeyField(QStringLiteral("DIF_LIB"));
    EdPaiement->SetListField(QStringLiteral("DIF_LIB"));
    EdPaiement->SetDataSource(&MdModePaiement->DsModPai);
    EdPaiement->SetDataField(QStringLiteral("PAIEMENT"));
    Ligne(QStringLiteral("Mode paiement *"), EdPaiement);

    auto* echeance = new QGroupBox(QStringLiteral("Echéance"), this);
    echeance->setObjectName(QStringLiteral("GbEcheance"));
    auto* termes = new QVBoxLayout(echeance);
    auto* radios = new QHBoxLayout;
    termes->addLayout(radios);
    RgEcheance = Radios(
        this, echeance, radios, {{"RbReception", "A réception"}, {"Rb30", "30"}, {"Rb60", "60"}, {"Rb90", "90 jours fin de mois"}, {"RbJours", ""}});
    EdJours = new QLineEdit(echeance);
    EdJours->setObjectName(QStringLiteral("EdJours"));
    EdJours->setMaxLength(3);
    // The validator filters what is typed, 0 to 999, but an empty box is still possible.
    EdJours->setValidator(new QIntValidator(0, 999, EdJours));
    Binder->Bind(EdJours, QStringLiteral("JOURS"));
    radios->addWidget(EdJours);
    radios->addWidget(new QLabel(QStringLiteral("Jours"), echeance));
    CbxFinMois = new QCheckBox(QStringLiteral("Fin de mois facture + XX jours"), echeance);
    CbxFinMois->setObjectName(QStringLiteral("CbxFinMois"));
    Binder->Bind(CbxFinMois, QStringLiteral("FIN_MOIS"));
    CbxFinMois2 = new QCheckBox(QStringLiteral("Fin de mois après ajout des XX jours à la date de facture"), echeance);
    CbxFinMois2->setObjectName(QStringLiteral("CbxFinMois2"));
    CbxFinMois2->setToolTip(
        QStringLiteral("La date de règlement calculée sera le dernier jour du mois après application de la date de facture + XX jours"));
    Binder->Bind(CbxFinMois2, QStringLiteral("FIN_MOIS_2"));
    termes->addWidget(CbxFinMois);
    termes->addWidget(CbxFinMois2);
    // idClicked answers the user's clicks and not setChecked, so showing a stored choice does not
    // write the row.
    connect(RgEcheance, &QButtonGroup::idClicked, this, &TFrmAjoutModPai::RgEcheanceClick);
    Ligne(echeance);

    auto* usage = new QGroupBox(QStringLiteral("Mode de paiement à utiliser pour :"), this);
    usage->setObjectName(QStringLiteral("GbRecette"));
    auto* usages = new QHBoxLayout(usage);
    RgRecette = Radios(this, usage, usages, {{"RbAchat", "Achat"}, {"RbRecette", "Recette"}, {"RbAchatRecette", "Achat & Recette"}});
    connect(RgRecette, &QButtonGroup::idClicked, this, &TFrmAjoutModPai::RgRecetteClick);
    Ligne(usage);

    // The commission screens work on the same module while this entry is open.
    for (TSDataSource* source : {&MdModePaiement->DsCommissionBQE, &MdModePaiement->DsCommissionBQEVar})
        connect(source, &TDataSource::StateChange, this,
            [this] { TMdBaseFactDev::MajBoutonsSaisie(&MdModePaiement->DsModPai, BtnEnregistrer, BtnAnnuler); });
    FrmAjoutModPai = this;
}

TFrmAjoutModPai::~TFrmAjoutModPai()
{
    // A form created later may already have taken the pointer, which is then left alone.
    if (FrmAjoutModPai == this)
        FrmAjoutModPai = nullptr;
}

void TFrmAjoutModPai::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    TSQuery& modes = MdModePaiement->QrModePai;
    ExecuterCommande(
        [&modes] {
            MdModePaiement->OuvrirTypesPaiement();
            if (!FrmModePaiement) {
                // From another screen: the entry makes its own new row.
                MdModePaiement->Ouvrir();
                modes.Append();
            }
        },
        modes);
    // A stored CHOIX of 2 checks Rb60; a value without a button gives a null pointer and checks
    // nothing.
    if (QAbstractButton* terme = RgEcheance->button(modes.FieldByName(QStringLiteral("CHOIX")).AsInteger()))
        terme->setChecked(true);
    // RECETTE is text, and toInt gives 0 for an empty or non-numeric one, which shows RbAchat.
    if (QAbstractButton* choix = RgRecette->button(modes.FieldByName(QStringLiteral("RECETTE")).AsString().toInt()))
        choix->setChecked(true);
    Binder->Refresh();
    MajEcheance();
    // The code can be typed only while the row is new; otherwise the focus starts on the label.
    EdCode->setEnabled(modes.State() == dsInsert);
    (modes.State() == dsInsert ? EdCode : EdLibelle)->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModPai::RgEcheanceClick(int Choix)
{
    ExecuterCommande([Choix] { MdModePaiement->ChoisirEcheance(Choix); }, MdModePaiement->QrModePai);
    // Reads CHOIX back from the row instead of trusting the click, so the boxes follow what was
    // really stored.
    MajEcheance();
}

void TFrmAjoutModPai::RgRecetteClick(int Usage)
{
    TSQuery& modes = MdModePaiement->QrModePai;
    ExecuterCommande(
        [&modes, Usage] {
            // A field is set on a row in edit or insert state, so a row merely browsed is put in
            // edit first and a new one stays in insertion.
            if (modes.State() != dsEdit && modes.State() != dsInsert)
                modes.Edit();
            modes.FieldByName(QStringLiteral("RECETTE")).SetAsString(QString::number(Usage));
        },
        modes);
}

void TFrmAjoutModPai::MajEcheance()
{
    // Terms 0 to 3 grey out the days and both month-end boxes; the values these hold are not
    // touched here.
    const bool jours = MdModePaiement->QrModePai.FieldByName(QStringLiteral("CHOIX")).AsInteger() == ChoixJours;
    for (QWidget* w : std::initializer_list<QWidget*>{EdJours, CbxFinMois, CbxFinMois2})
        w->setEnabled(jours);
}

void AjouterModePaiement(QWidget* Appelant)
{
    // Declared before the form's owner below because locals are destroyed in reverse order: the
    // form goes first, while the datasets it is bound to still exist.
    TMdModePaiement module(Appelant);
    CreerFicheSelect(FrmAjoutModPai);
    // The entry does not free itself: it also serves the list, which keeps it on its stack.
    const std::unique_ptr<TFrmAjoutModPai> entree(FrmAjoutModPai);
}
