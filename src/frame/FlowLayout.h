#pragma once

#include <QLayout>

#include <vector>

// Lays its widgets out in a row, going on in a new row when the width runs out.
class FlowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

    // Rows of items for a vertical toolbar: one item to a row.
    void setVertical(bool vertical);

private:
    std::vector<QLayoutItem *> m_items;
    bool m_vertical = false;
};
