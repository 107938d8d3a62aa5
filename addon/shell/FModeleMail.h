#pragma once
// The mail-template window ("Configurer les courriels"): a list page with the two templates the
// add-on sends ("UR", the mail to the service's support about a client's e-mail address in
// error, and "AF", the yearly tax attestation), each with its copy switch, and a configuration
// page where the chosen template's body is edited as rich text and its six placeholder words are
// inserted. Nothing is written before "SAUVEGARDER" (or "Retour", which saves); "FERMER" loses
// what was not saved. Enter and Escape do nothing here.

#include "ComposantsComplement.h"
#include "FAjoutDataRef.h"

#include <QString>

#include <array>

class QComboBox;
class QFontComboBox;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class TFieldBinder;
class TMdModeleMail;

class TFrmModeleMail : public TFrmAjoutDataRef {
    Q_OBJECT
public:
    static constexpr int PageListe = 0;
    static constexpr int PageConfiguration = 1;

    explicit TFrmModeleMail(QWidget* parent = nullptr);
    ~TFrmModeleMail() override;

    // The placeholder words of a template ("UR" or "AF"), slot 1 to 6.
    static std::array<QString, 6> Variables(const QString& Modele);

    TMdModeleMail* const Module;
    QStackedWidget* const Pages;
    TToggleSwitch* const CbxCopieMailUrssaf;
    TToggleSwitch* const CbxCopieMailAttestation;
    TLabel* const LblCopieUrssaf;
    TLabel* const LblCopieAttestation;
    TAdvGlowButton* const BtnConfigurerUrssaf;
    TAdvGlowButton* const BtnConfigurerAttestationFiscale;
    TAdvGlowButton* const BtnRetourListe;
    // The slots, in their order: LblNomPrenom, LblMonNom, LblNumero, LblMontant, LblDate,
    // LblDateEcheance.
    std::array<QPushButton*, 6> Slots;
    QTextEdit* const EdTexte;
    QFontComboBox* const ComboFont;
    QComboBox* const ComboSize;

    // The template being configured, "UR" or "AF"; empty before the first "Configurer".
    QString Modele() const { return modele_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    QWidget* PageListeModeles();
    QWidget* PageConfigurationModele();
    QWidget* BarreOutils();
    void Configurer(const QString& Modele, const QString& Colonne);
    void InsererVariable(int Slot);
    void BasculerCopie(TToggleSwitch& Switch, TLabel& Libelle, const QString& Colonne);
    // The row in edit mode: the one row, or a new one on an empty table.
    void EditerLigne();
    void ActSauvegarderExecute();
    void ActAnnulerExecute();

    TFieldBinder* const liaison_;
    QString modele_;
    QString colonne_;
    bool ouverture_ = false;
};

inline TFrmModeleMail* FrmModeleMail = nullptr;
