#pragma once
// The read-only card of the current customer of the list: its three addresses, phones, web site,
// activity and contacts.

#include <QDialog>

class QLabel;
class QPushButton;
class TGrille;
class TNavigation;

class TFrmInfosCli : public QDialog {
    Q_OBJECT
public:
    explicit TFrmInfosCli(QWidget* parent = nullptr);
    ~TFrmInfosCli() override;

    TGrille* DbgContactCli;
    TNavigation* Navigation;
    QPushButton* BtnFermer;

    // The label of that object name, for its text.
    QLabel* Ligne(const QString& Nom) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Afficher();
};

inline TFrmInfosCli* FrmInfosCli = nullptr;
