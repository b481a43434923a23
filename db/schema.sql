-- The delivered database: every table of the system, its lookup indexes and the rows it comes with.
-- Each table: id first (row identity and table order), then its columns, all TEXT, nullable, no defaults.

PRAGMA foreign_keys = OFF;

-- ---------------------------------------------------------------------
-- Sales document lines and the two staging tables (identical columns,
-- identical order: whole rows are copied between them).
-- ---------------------------------------------------------------------
CREATE TABLE songhuodan (
    id        INTEGER PRIMARY KEY,
    bianhao   TEXT,   -- document number (DocumentNumber)
    kehu      TEXT,   -- customer short name
    bianma    TEXT,   -- product code (ProductCode)
    pinming   TEXT,   -- product name and specification
    danwei    TEXT,   -- unit
    shuliang  TEXT,   -- quantity (negative on returns)
    danjia    TEXT,   -- unit price
    jine      TEXT,   -- line amount
    beizhu    TEXT,   -- remark ("退货" on returns)
    shijian   TEXT,   -- date "yyyy-mm-dd"
    fahuoren  TEXT,   -- shipper
    beiyong1  TEXT,   -- line profit
    dingdan   TEXT,   -- HeaderRow: HeaderLine2; Null in lines
    beiyong4  TEXT    -- per-product totals of the analyses; Null in lines
);

-- AUTOINCREMENT: a window knows its staged lines by id, so an id is never given out again.
CREATE TABLE songhuodantmp (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    bianhao   TEXT,   -- HeaderRow: DocumentNumberPrefix
    kehu      TEXT,   -- HeaderRow: HeaderLine1
    bianma    TEXT,
    pinming   TEXT,   -- HeaderRow: HeaderLine3
    danwei    TEXT,
    shuliang  TEXT,
    danjia    TEXT,
    jine      TEXT,
    beizhu    TEXT,
    shijian   TEXT,
    fahuoren  TEXT,
    beiyong1  TEXT,
    dingdan   TEXT,   -- HeaderRow: HeaderLine2
    beiyong4  TEXT
);

CREATE TABLE songhuodantmp1 (
    id        INTEGER PRIMARY KEY,
    bianhao   TEXT,
    kehu      TEXT,
    bianma    TEXT,
    pinming   TEXT,
    danwei    TEXT,
    shuliang  TEXT,
    danjia    TEXT,
    jine      TEXT,
    beizhu    TEXT,
    shijian   TEXT,
    fahuoren  TEXT,
    beiyong1  TEXT,
    dingdan   TEXT,
    beiyong4  TEXT
);

-- ---------------------------------------------------------------------
-- Catalogue and purchasing
-- ---------------------------------------------------------------------
CREATE TABLE pinming (
    id           INTEGER PRIMARY KEY,
    bianma       TEXT,   -- ProductCode, eight digits
    pinming      TEXT,   -- name and specification (the product's key in practice)
    danwei       TEXT,   -- unit
    jinhuojia    TEXT,   -- purchase price = moving average cost
    xiaoshoujia  TEXT,   -- retail price
    by5          TEXT,   -- wholesale price (Null when never priced)
    shuliang     TEXT,   -- stock
    jine         TEXT,   -- stock value
    shangxian    TEXT,   -- upper stock alert level
    xiaxian      TEXT    -- lower stock alert level
);

CREATE TABLE jinhuo (
    id           INTEGER PRIMARY KEY,
    b            TEXT,   -- PurchaseSlipNumber "000000"
    bianma       TEXT,
    pinming      TEXT,
    danwei       TEXT,
    shuliang     TEXT,   -- negative for returns to a supplier
    danjia       TEXT,   -- "####0.000"
    jine         TEXT,   -- "####0.00", negative for returns
    beizhu       TEXT,   -- supplier short name / "退货给： " + supplier
    shijian      TEXT,   -- slip date
    jingshouren  TEXT    -- operator (CurrentUserName)
);

CREATE TABLE gonghuodanwei (
    id         INTEGER PRIMARY KEY,
    jianming   TEXT,   -- short name (what jinhuo.beizhu holds)
    quanming   TEXT,   -- full name
    dianhua    TEXT,   -- telephone
    lianxiren  TEXT,   -- contact person
    dizhi      TEXT,   -- address
    yinhang    TEXT,   -- bank
    shuoming   TEXT,   -- remarks
    zhanghao   TEXT    -- bank account number
);

CREATE TABLE spfl (
    id              INTEGER PRIMARY KEY,
    shouhao         TEXT,   -- first-level code "10".."99"
    shangpinfenlei  TEXT    -- code + "、" + name
);

CREATE TABLE spfl2 (
    id          INTEGER PRIMARY KEY,
    yijihao     TEXT,   -- parent first-level code
    erjifenlei  TEXT    -- second-level code "01".."99" + "、" + name
);

CREATE TABLE guanjian (
    id        INTEGER PRIMARY KEY,
    guanjian  TEXT    -- product search keyword
);

-- ---------------------------------------------------------------------
-- Customers, ledger, debt summary
-- ---------------------------------------------------------------------
CREATE TABLE kehu (
    id         INTEGER PRIMARY KEY,
    kehu       TEXT,   -- short name
    quanming   TEXT,
    dianhua    TEXT,
    lianxiren  TEXT,
    dizhi      TEXT,
    yinhang    TEXT,
    shuoming   TEXT,
    zhanghao   TEXT
);

CREATE TABLE xianjin (
    id           INTEGER PRIMARY KEY,
    bianhao      TEXT,   -- document number
    kehu         TEXT,   -- customer short name (or "说明：" + note when voided)
    zhaiyao      TEXT,   -- summary: "发货", "退货", repayment text
    yingshou     TEXT,   -- receivable (unwritten on repayments)
    yishou       TEXT,   -- received
    qiankuan     TEXT,   -- owed on this row
    shoukuanren  TEXT,   -- payee
    shijian      TEXT,   -- date "yyyy-mm-dd"
    yuangong     TEXT,   -- staff member credited
    y1           TEXT,   -- discount
    y2           TEXT    -- profit
);

CREATE TABLE qiankuan (
    id        INTEGER PRIMARY KEY,
    "客户"    TEXT,   -- customer short name
    "应收款"  TEXT,   -- sum of yingshou
    "已收款"  TEXT,   -- sum of yishou
    "欠款"    TEXT    -- balance
);

-- The ledger's running totals per customer and per staff member, kept by the triggers below so
-- that the debt summary and the profit per staff member need not read the whole ledger. Each sum
-- carries its compensation (…bu: what the rounding of the sum so far lost), so it stays the
-- accurate sum of the rows whatever their order and however often rows leave it. A Null,
-- non-numeric or non-finite amount ("1e999") counts 0, as the program reads it; y2shu counts the
-- rows with a profit at all. A sum that would pass the largest number is held at it (its
-- compensation left as it was), so it stays a finite number and a refill gives it once for all.
CREATE TABLE kehuheji (
    id          INTEGER PRIMARY KEY,
    kehu        TEXT,
    yingshou    REAL,
    yingshoubu  REAL,
    yishou      REAL,
    yishoubu    REAL,
    hangshu     INTEGER   -- the customer's ledger rows
);

CREATE TABLE yuangongheji (
    id        INTEGER PRIMARY KEY,
    yuangong  TEXT,
    y2        REAL,
    y2bu      REAL,
    y2shu     INTEGER,
    hangshu   INTEGER   -- the staff member's ledger rows
);

CREATE TABLE guanjian2 (
    id         INTEGER PRIMARY KEY,
    guanjian2  TEXT    -- customer search keyword
);

-- ---------------------------------------------------------------------
-- One-column lists
-- ---------------------------------------------------------------------
CREATE TABLE bianhao (
    id       INTEGER PRIMARY KEY,
    bianhao  TEXT    -- used document number
);

-- How many distinct numbers bianhao holds (a Null number counts once, as DISTINCT has it),
-- kept by the triggers below so that the next DocumentNumber need not read every number.
CREATE TABLE bianhaoshu (
    id   INTEGER PRIMARY KEY,
    shu  INTEGER   -- the count
);

CREATE TABLE danwei (
    id      INTEGER PRIMARY KEY,
    danwei  TEXT    -- unit name
);

CREATE TABLE fahuoren (
    id        INTEGER PRIMARY KEY,
    fahuoren  TEXT    -- shipper name
);

CREATE TABLE yuangong (
    id         INTEGER PRIMARY KEY,
    yuangong1  TEXT    -- staff member name
);

-- ---------------------------------------------------------------------
-- Users and settings
-- ---------------------------------------------------------------------
CREATE TABLE yonghu (
    id        INTEGER PRIMARY KEY,
    name      TEXT,   -- user name (trimmed)
    mima      TEXT,   -- RolePrefix "80"/"88" + password verifier
    yuangong  TEXT,   -- grant marker (name + mima) or empty/Null
    beiyong   TEXT    -- administrator flag "y", "z" or Null
);

CREATE TABLE geshi (
    id       INTEGER PRIMARY KEY,
    geshi    TEXT,   -- PaperFormat "0".."3"
    leixing  TEXT,   -- default DocumentTitle
    kehu     TEXT,   -- PreferredCustomer
    kucun1   TEXT    -- PrintCopies
);

CREATE TABLE A (
    id  INTEGER PRIMARY KEY,
    A1  TEXT,   -- NoticeLine
    A2  TEXT,   -- FooterLine1
    A3  TEXT    -- FooterLine2
);

CREATE TABLE dianhua (
    id        INTEGER PRIMARY KEY,
    xingming  TEXT,   -- name
    danwei    TEXT,   -- organisation (not a unit)
    dianhua   TEXT,   -- telephone
    shouji    TEXT,   -- mobile
    QQ        TEXT,   -- chat account
    E_Mail    TEXT,   -- e-mail
    dizhi     TEXT,   -- address
    beizhu    TEXT    -- remark
);

-- ---------------------------------------------------------------------
-- Tables that only the database clear touches (nothing but their rows is ever used)
-- ---------------------------------------------------------------------
CREATE TABLE shouhuoren ( id INTEGER PRIMARY KEY );
CREATE TABLE chaxun     ( id INTEGER PRIMARY KEY );
CREATE TABLE B          ( id INTEGER PRIMARY KEY );
CREATE TABLE C          ( id INTEGER PRIMARY KEY );
CREATE TABLE D          ( id INTEGER PRIMARY KEY );
CREATE TABLE E          ( id INTEGER PRIMARY KEY );

-- ---------------------------------------------------------------------
-- Indexes on the columns that lookups filter
-- ---------------------------------------------------------------------
CREATE INDEX idx_songhuodan_bianhao     ON songhuodan (bianhao);
CREATE INDEX idx_songhuodan_kehu_bianma ON songhuodan (kehu, bianma);
CREATE INDEX idx_songhuodan_shijian     ON songhuodan (shijian);
CREATE INDEX idx_songhuodan_pinming     ON songhuodan (pinming);
CREATE INDEX idx_songhuodan_bianma      ON songhuodan (bianma);
CREATE INDEX idx_songhuodan_fahuoren    ON songhuodan (fahuoren);
CREATE INDEX idx_songhuodan_beizhu      ON songhuodan (beizhu);

CREATE INDEX idx_pinming_pinming        ON pinming (pinming);
CREATE INDEX idx_pinming_bianma         ON pinming (bianma);
-- The unit lists of the main and purchasing windows read the distinct units of the catalogue.
CREATE INDEX idx_pinming_danwei         ON pinming (danwei);

CREATE INDEX idx_jinhuo_b               ON jinhuo (b);
-- The next slip number is the largest b read as a number.
CREATE INDEX idx_jinhuo_b_number        ON jinhuo (CAST(b AS REAL));
CREATE INDEX idx_jinhuo_pinming         ON jinhuo (pinming);
-- A product's newest purchase line is the first entry of its own run: no sort of its lines.
CREATE INDEX idx_jinhuo_pinming_shijian ON jinhuo (pinming, shijian, id);
CREATE INDEX idx_jinhuo_shijian         ON jinhuo (shijian);
CREATE INDEX idx_jinhuo_beizhu          ON jinhuo (beizhu);

CREATE INDEX idx_xianjin_bianhao        ON xianjin (bianhao);
CREATE INDEX idx_xianjin_kehu           ON xianjin (kehu);
CREATE INDEX idx_xianjin_shijian        ON xianjin (shijian);
CREATE INDEX idx_xianjin_shoukuanren    ON xianjin (shoukuanren);
CREATE INDEX idx_xianjin_yuangong       ON xianjin (yuangong);
-- Covering indexes of the grouped totals over the whole ledger: the profit per staff member and
-- the debts per customer are read from these alone, in their group order.
CREATE INDEX idx_xianjin_yuangong_y2    ON xianjin (yuangong, y2);
CREATE INDEX idx_xianjin_kehu_amounts   ON xianjin (kehu, yingshou, yishou);

CREATE UNIQUE INDEX idx_kehuheji_kehu       ON kehuheji (kehu);
CREATE UNIQUE INDEX idx_yuangongheji_yuangong ON yuangongheji (yuangong);

CREATE INDEX idx_kehu_kehu              ON kehu (kehu);
CREATE INDEX idx_gonghuodanwei_jianming ON gonghuodanwei (jianming);
CREATE INDEX idx_spfl_shouhao           ON spfl (shouhao);
CREATE INDEX idx_spfl_shangpinfenlei    ON spfl (shangpinfenlei);
CREATE INDEX idx_spfl2_yijihao          ON spfl2 (yijihao);
CREATE INDEX idx_spfl2_erjifenlei       ON spfl2 (erjifenlei);
CREATE INDEX idx_bianhao_bianhao        ON bianhao (bianhao);
CREATE INDEX idx_danwei_danwei          ON danwei (danwei);
CREATE INDEX idx_fahuoren_fahuoren      ON fahuoren (fahuoren);
CREATE INDEX idx_yuangong_yuangong1     ON yuangong (yuangong1);
CREATE INDEX idx_guanjian_guanjian      ON guanjian (guanjian);
CREATE INDEX idx_guanjian2_guanjian2    ON guanjian2 (guanjian2);
CREATE INDEX idx_yonghu_name            ON yonghu (name);

-- ---------------------------------------------------------------------
-- The count of distinct used numbers follows every change of bianhao
-- (each test is one lookup in idx_bianhao_bianhao)
-- ---------------------------------------------------------------------
CREATE TRIGGER bianhao_count_insert AFTER INSERT ON bianhao
BEGIN
    UPDATE bianhaoshu SET shu = shu + 1
    WHERE (SELECT count(*) FROM (SELECT 1 FROM bianhao WHERE bianhao IS NEW.bianhao LIMIT 2)) = 1;
END;

CREATE TRIGGER bianhao_count_delete AFTER DELETE ON bianhao
BEGIN
    UPDATE bianhaoshu SET shu = shu - 1
    WHERE NOT EXISTS (SELECT 1 FROM bianhao WHERE bianhao IS OLD.bianhao);
END;

CREATE TRIGGER bianhao_count_update AFTER UPDATE OF bianhao ON bianhao
WHEN OLD.bianhao IS NOT NEW.bianhao
BEGIN
    UPDATE bianhaoshu SET shu = shu - 1
    WHERE NOT EXISTS (SELECT 1 FROM bianhao WHERE bianhao IS OLD.bianhao);
    UPDATE bianhaoshu SET shu = shu + 1
    WHERE (SELECT count(*) FROM (SELECT 1 FROM bianhao WHERE bianhao IS NEW.bianhao LIMIT 2)) = 1;
END;

-- ---------------------------------------------------------------------
-- The ledger's totals follow every change of xianjin: a row's amounts
-- join its customer's and its staff member's sums (a two-sum keeps
-- what each addition rounds off), and leave them when it goes; a sum
-- stops at the largest number rather than run past it
-- ---------------------------------------------------------------------
CREATE TRIGGER xianjin_totals_insert AFTER INSERT ON xianjin
BEGIN
    INSERT INTO kehuheji (kehu, yingshou, yingshoubu, yishou, yishoubu, hangshu)
    SELECT NEW.kehu, 0.0, 0.0, 0.0, 0.0, 0
    WHERE NOT EXISTS (SELECT 1 FROM kehuheji WHERE kehu IS NEW.kehu);
    UPDATE kehuheji SET
        yingshou = max(-1.7976931348623157e308, min(1.7976931348623157e308, yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)),
        yingshoubu = yingshoubu + CASE WHEN abs(yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(yingshou) >= abs(CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)
            THEN (yingshou - (yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END - (yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)) + yingshou END,
        yishou = max(-1.7976931348623157e308, min(1.7976931348623157e308, yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)),
        yishoubu = yishoubu + CASE WHEN abs(yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(yishou) >= abs(CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)
            THEN (yishou - (yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END - (yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)) + yishou END,
        hangshu = hangshu + 1
    WHERE kehu IS NEW.kehu;
    INSERT INTO yuangongheji (yuangong, y2, y2bu, y2shu, hangshu)
    SELECT NEW.yuangong, 0.0, 0.0, 0, 0
    WHERE NOT EXISTS (SELECT 1 FROM yuangongheji WHERE yuangong IS NEW.yuangong);
    UPDATE yuangongheji SET
        y2 = max(-1.7976931348623157e308, min(1.7976931348623157e308, y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)),
        y2bu = y2bu + CASE WHEN abs(y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(y2) >= abs(CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)
            THEN (y2 - (y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END - (y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)) + y2 END,
        y2shu = y2shu + (NEW.y2 IS NOT NULL),
        hangshu = hangshu + 1
    WHERE yuangong IS NEW.yuangong;
END;

CREATE TRIGGER xianjin_totals_delete AFTER DELETE ON xianjin
BEGIN
    UPDATE kehuheji SET
        yingshou = max(-1.7976931348623157e308, min(1.7976931348623157e308, yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END)),
        yingshoubu = yingshoubu + CASE WHEN abs(yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(yingshou) >= abs(CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END)
            THEN (yingshou - (yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END)) - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END
            ELSE yingshou - ((yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END) + CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END) END,
        yishou = max(-1.7976931348623157e308, min(1.7976931348623157e308, yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END)),
        yishoubu = yishoubu + CASE WHEN abs(yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(yishou) >= abs(CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END)
            THEN (yishou - (yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END)) - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END
            ELSE yishou - ((yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END) + CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END) END,
        hangshu = hangshu - 1
    WHERE kehu IS OLD.kehu;
    DELETE FROM kehuheji WHERE kehu IS OLD.kehu AND hangshu = 0;
    UPDATE yuangongheji SET
        y2 = max(-1.7976931348623157e308, min(1.7976931348623157e308, y2 - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END)),
        y2bu = y2bu + CASE WHEN abs(y2 - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(y2) >= abs(CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END)
            THEN (y2 - (y2 - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END)) - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END
            ELSE y2 - ((y2 - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END) + CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END) END,
        y2shu = y2shu - (OLD.y2 IS NOT NULL),
        hangshu = hangshu - 1
    WHERE yuangong IS OLD.yuangong;
    DELETE FROM yuangongheji WHERE yuangong IS OLD.yuangong AND hangshu = 0;
END;

CREATE TRIGGER xianjin_debt_update AFTER UPDATE OF kehu, yingshou, yishou ON xianjin
WHEN OLD.kehu IS NOT NEW.kehu OR OLD.yingshou IS NOT NEW.yingshou OR OLD.yishou IS NOT NEW.yishou
BEGIN
    UPDATE kehuheji SET
        yingshou = max(-1.7976931348623157e308, min(1.7976931348623157e308, yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END)),
        yingshoubu = yingshoubu + CASE WHEN abs(yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(yingshou) >= abs(CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END)
            THEN (yingshou - (yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END)) - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END
            ELSE yingshou - ((yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END) + CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END) END,
        yishou = max(-1.7976931348623157e308, min(1.7976931348623157e308, yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END)),
        yishoubu = yishoubu + CASE WHEN abs(yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(yishou) >= abs(CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END)
            THEN (yishou - (yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END)) - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END
            ELSE yishou - ((yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END) + CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END) END,
        hangshu = hangshu - 1
    WHERE kehu IS OLD.kehu;
    DELETE FROM kehuheji WHERE kehu IS OLD.kehu AND hangshu = 0;
    INSERT INTO kehuheji (kehu, yingshou, yingshoubu, yishou, yishoubu, hangshu)
    SELECT NEW.kehu, 0.0, 0.0, 0.0, 0.0, 0
    WHERE NOT EXISTS (SELECT 1 FROM kehuheji WHERE kehu IS NEW.kehu);
    UPDATE kehuheji SET
        yingshou = max(-1.7976931348623157e308, min(1.7976931348623157e308, yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)),
        yingshoubu = yingshoubu + CASE WHEN abs(yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(yingshou) >= abs(CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)
            THEN (yingshou - (yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END - (yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)) + yingshou END,
        yishou = max(-1.7976931348623157e308, min(1.7976931348623157e308, yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)),
        yishoubu = yishoubu + CASE WHEN abs(yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(yishou) >= abs(CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)
            THEN (yishou - (yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END - (yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)) + yishou END,
        hangshu = hangshu + 1
    WHERE kehu IS NEW.kehu;
END;

CREATE TRIGGER xianjin_profit_update AFTER UPDATE OF yuangong, y2 ON xianjin
WHEN OLD.yuangong IS NOT NEW.yuangong OR OLD.y2 IS NOT NEW.y2
BEGIN
    UPDATE yuangongheji SET
        y2 = max(-1.7976931348623157e308, min(1.7976931348623157e308, y2 - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END)),
        y2bu = y2bu + CASE WHEN abs(y2 - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(y2) >= abs(CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END)
            THEN (y2 - (y2 - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END)) - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END
            ELSE y2 - ((y2 - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END) + CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END) END,
        y2shu = y2shu - (OLD.y2 IS NOT NULL),
        hangshu = hangshu - 1
    WHERE yuangong IS OLD.yuangong;
    DELETE FROM yuangongheji WHERE yuangong IS OLD.yuangong AND hangshu = 0;
    INSERT INTO yuangongheji (yuangong, y2, y2bu, y2shu, hangshu)
    SELECT NEW.yuangong, 0.0, 0.0, 0, 0
    WHERE NOT EXISTS (SELECT 1 FROM yuangongheji WHERE yuangong IS NEW.yuangong);
    UPDATE yuangongheji SET
        y2 = max(-1.7976931348623157e308, min(1.7976931348623157e308, y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)),
        y2bu = y2bu + CASE WHEN abs(y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END) > 1.7976931348623157e308 THEN 0.0
            WHEN abs(y2) >= abs(CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)
            THEN (y2 - (y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END - (y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)) + y2 END,
        y2shu = y2shu + (NEW.y2 IS NOT NULL),
        hangshu = hangshu + 1
    WHERE yuangong IS NEW.yuangong;
END;

-- ---------------------------------------------------------------------
-- Delivered rows
-- ---------------------------------------------------------------------
INSERT INTO bianhaoshu (id, shu) VALUES (1, 0);

INSERT INTO geshi (geshi, leixing, kehu, kucun1)
VALUES ('0', '销 售 单', NULL, '1');

INSERT INTO A (A1, A2, A3)
VALUES ('欢迎使用 jxcdesk 进销存管理系统',
        '货物请当面点清，如有质量问题请凭本单于七日内调换。',
        '谢谢惠顾！');

INSERT INTO spfl (shouhao, shangpinfenlei)
VALUES ('10', '10、默认分类');

INSERT INTO spfl2 (yijihao, erjifenlei)
VALUES ('10', '01、柜台新增商品');

-- No yonghu row: the program adds the 'z' administrator with a hashed
-- password from the settings when it makes a fresh database.

