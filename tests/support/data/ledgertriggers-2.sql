-- The ledger's triggers on xianjin exactly as db/schema.sql delivered them at commit 8b247f5
-- ("git show 8b247f5:db/schema.sql"); a file that version made holds them as they stand here.

CREATE TRIGGER xianjin_totals_insert AFTER INSERT ON xianjin
BEGIN
    INSERT INTO kehuheji (kehu, yingshou, yingshoubu, yishou, yishoubu, hangshu)
    SELECT NEW.kehu, 0.0, 0.0, 0.0, 0.0, 0
    WHERE NOT EXISTS (SELECT 1 FROM kehuheji WHERE kehu IS NEW.kehu);
    UPDATE kehuheji SET
        yingshou = yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END,
        yingshoubu = yingshoubu + CASE WHEN abs(yingshou) >= abs(CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)
            THEN (yingshou - (yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END - (yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)) + yingshou END,
        yishou = yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END,
        yishoubu = yishoubu + CASE WHEN abs(yishou) >= abs(CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)
            THEN (yishou - (yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END - (yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)) + yishou END,
        hangshu = hangshu + 1
    WHERE kehu IS NEW.kehu;
    INSERT INTO yuangongheji (yuangong, y2, y2bu, y2shu, hangshu)
    SELECT NEW.yuangong, 0.0, 0.0, 0, 0
    WHERE NOT EXISTS (SELECT 1 FROM yuangongheji WHERE yuangong IS NEW.yuangong);
    UPDATE yuangongheji SET
        y2 = y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END,
        y2bu = y2bu + CASE WHEN abs(y2) >= abs(CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)
            THEN (y2 - (y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END - (y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)) + y2 END,
        y2shu = y2shu + (NEW.y2 IS NOT NULL),
        hangshu = hangshu + 1
    WHERE yuangong IS NEW.yuangong;
END;

CREATE TRIGGER xianjin_totals_delete AFTER DELETE ON xianjin
BEGIN
    UPDATE kehuheji SET
        yingshou = yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END,
        yingshoubu = yingshoubu + CASE WHEN abs(yingshou) >= abs(CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END)
            THEN (yingshou - (yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END)) - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END
            ELSE yingshou - ((yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END) + CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END) END,
        yishou = yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END,
        yishoubu = yishoubu + CASE WHEN abs(yishou) >= abs(CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END)
            THEN (yishou - (yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END)) - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END
            ELSE yishou - ((yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END) + CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END) END,
        hangshu = hangshu - 1
    WHERE kehu IS OLD.kehu;
    DELETE FROM kehuheji WHERE kehu IS OLD.kehu AND hangshu = 0;
    UPDATE yuangongheji SET
        y2 = y2 - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END,
        y2bu = y2bu + CASE WHEN abs(y2) >= abs(CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END)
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
        yingshou = yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END,
        yingshoubu = yingshoubu + CASE WHEN abs(yingshou) >= abs(CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END)
            THEN (yingshou - (yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END)) - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END
            ELSE yingshou - ((yingshou - CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END) + CASE WHEN abs(CAST(OLD.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yingshou AS REAL) ELSE 0.0 END) END,
        yishou = yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END,
        yishoubu = yishoubu + CASE WHEN abs(yishou) >= abs(CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END)
            THEN (yishou - (yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END)) - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END
            ELSE yishou - ((yishou - CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END) + CASE WHEN abs(CAST(OLD.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.yishou AS REAL) ELSE 0.0 END) END,
        hangshu = hangshu - 1
    WHERE kehu IS OLD.kehu;
    DELETE FROM kehuheji WHERE kehu IS OLD.kehu AND hangshu = 0;
    INSERT INTO kehuheji (kehu, yingshou, yingshoubu, yishou, yishoubu, hangshu)
    SELECT NEW.kehu, 0.0, 0.0, 0.0, 0.0, 0
    WHERE NOT EXISTS (SELECT 1 FROM kehuheji WHERE kehu IS NEW.kehu);
    UPDATE kehuheji SET
        yingshou = yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END,
        yingshoubu = yingshoubu + CASE WHEN abs(yingshou) >= abs(CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)
            THEN (yingshou - (yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END - (yingshou + CASE WHEN abs(CAST(NEW.yingshou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yingshou AS REAL) ELSE 0.0 END)) + yingshou END,
        yishou = yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END,
        yishoubu = yishoubu + CASE WHEN abs(yishou) >= abs(CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)
            THEN (yishou - (yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END - (yishou + CASE WHEN abs(CAST(NEW.yishou AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.yishou AS REAL) ELSE 0.0 END)) + yishou END,
        hangshu = hangshu + 1
    WHERE kehu IS NEW.kehu;
END;

CREATE TRIGGER xianjin_profit_update AFTER UPDATE OF yuangong, y2 ON xianjin
WHEN OLD.yuangong IS NOT NEW.yuangong OR OLD.y2 IS NOT NEW.y2
BEGIN
    UPDATE yuangongheji SET
        y2 = y2 - CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END,
        y2bu = y2bu + CASE WHEN abs(y2) >= abs(CASE WHEN abs(CAST(OLD.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(OLD.y2 AS REAL) ELSE 0.0 END)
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
        y2 = y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END,
        y2bu = y2bu + CASE WHEN abs(y2) >= abs(CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)
            THEN (y2 - (y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)) + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END
            ELSE (CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END - (y2 + CASE WHEN abs(CAST(NEW.y2 AS REAL)) <= 1.7976931348623157e308 THEN CAST(NEW.y2 AS REAL) ELSE 0.0 END)) + y2 END,
        y2shu = y2shu + (NEW.y2 IS NOT NULL),
        hangshu = hangshu + 1
    WHERE yuangong IS NEW.yuangong;
END;
