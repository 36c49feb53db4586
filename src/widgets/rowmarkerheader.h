#pragma once
#include <QHeaderView>

// The grid's row header: one narrow column that marks the current record.
// Its width is that of the widest mark, measured once; a header measuring
// its sections would read a hundred rows either end of the table at every
// move of the mark, and its width would change with where the mark is.
class RowMarkerHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit RowMarkerHeader(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    mutable QSize m_hint;
};
