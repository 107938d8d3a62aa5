#pragma once
// The list of sub-families "Sous-Famille" and its entry window.

#include "ListeReference.h"
#include "SaisieReference.h"

class QLineEdit;
class QPushButton;
class TSDBLookupComboBox;

class TFrmSousFamille : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmSousFamille(QWidget* parent = nullptr);

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

class TFrmAjoutModSousFamille : public TSaisieReference {
    Q_OBJECT
public:
    TFrmAjoutModSousFamille(int Creation, QWidget* parent = nullptr);
    // From an article: the new sub-family starts in the article's family.
    TFrmAjoutModSousFamille(int Creation, const QString& CodeFamille, QWidget* parent = nullptr);
    TSDBLookupComboBox* EdCodeFamille;
    QPushButton* BtnAjoutUnite;
    QLineEdit* EdCodeSousFamille;
    QLineEdit* EdLibSousFamille;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AjouterFamille();
};

// The list opened from the main window.
inline TFrmSousFamille* FrmSousFamille = nullptr;
