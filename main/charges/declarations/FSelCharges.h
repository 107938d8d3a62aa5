#pragma once
// "Déclaration des cotisations sociales et fiscales": the declaration periods of the current
// fiscal year with what is due and what was declared, from which a period is declared or its
// calculation detailed.

#include <QDialog>

class QPushButton;
class TGrille;
class TMdSelCharges;
class TNavigation;

class TFrmSelCharges : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelCharges(QWidget* parent = nullptr);
    ~TFrmSelCharges() override;

    TMdSelCharges* Md;
    TGrille* DbgModePaiement;
    TNavigation* Navigation;
    QPushButton* BtnDeclarer;
    QPushButton* BtnAfficherDetail;
    QPushButton* BtnFermer;

    void MajBoutonsNavigation();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int r) override;

private:
    void AfficherDetail();
    void Declarer();
    void MajBoutonDeclarer();
};

inline TFrmSelCharges* FrmSelCharges = nullptr;
