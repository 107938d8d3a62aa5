#pragma once
// "Gestion du stock": the stock-managed articles with movements, their entries, exits, average
// prices and stock, searched by code and label, with the value of the whole stock; it owns the
// stock data module while it is open.

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrille;
class TNavigation;

class TFrmStock : public QDialog {
    Q_OBJECT
public:
    explicit TFrmStock(QWidget* parent = nullptr);
    ~TFrmStock() override;

    QButtonGroup* RgArticles;
    QLineEdit* EdRechArtCode;
    QLineEdit* EdRechLibelle;
    TGrille* DbgClient;
    QLabel* LblValStock;
    TNavigation* Navigation;
    QPushButton* BtnInit;
    QPushButton* BtnDetail;
    QPushButton* BtnImprimer;
    QPushButton* BtnRecalcul;
    QPushButton* BtnFermer;

    void Rechercher();
    void AfficherValeurStock();
    void MajBoutonsActions();
    // After a window of the list wrote a movement: the list read again on the same article.
    void Relire(const QString& ArtCode);

private:
    void InitialiserStock();
    void Detail();
    void Recalculer();
};

inline TFrmStock* FrmStock = nullptr;
