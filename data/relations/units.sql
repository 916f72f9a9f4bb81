-- The relations of the units (units/units.sql): each fieldbus sensor type is the parent of the
-- unit types its instruments use, each unit type the parent of its units. Component keys are the
-- standards database's codes with revision 0.

INSERT INTO base_tblComponentType (CompTypeCode, CompTypeName) VALUES
  (500, 'Unit3'), (510, 'UnitType'), (520, 'FBSensorType');

CREATE TEMP TABLE parent_row (comp_type INTEGER, comp_code INTEGER, relation INTEGER);
INSERT INTO parent_row SELECT 520, code, 5200000 + code FROM fb_sensor_type
  WHERE code IN (SELECT sensor_type FROM unit_type);
INSERT INTO parent_row SELECT 510, code, 5100000 + code FROM unit_type;

INSERT INTO base_tblRelation (RelationCode, RelParentCode, CompTypeCode, CompCode, CompHistIndex)
  SELECT relation, NULL, comp_type, comp_code, 0 FROM parent_row;
INSERT INTO base_tblRelation (RelationCode, RelParentCode, CompTypeCode, CompCode, CompHistIndex)
  SELECT 5210000 + t.code, p.relation, 510, t.code, 0
  FROM unit_type t JOIN parent_row p ON p.comp_type = 520 AND p.comp_code = t.sensor_type;
INSERT INTO base_tblRelation (RelationCode, RelParentCode, CompTypeCode, CompCode, CompHistIndex)
  SELECT 5000000 + u.code, p.relation, 500, u.code, 0
  FROM unit u JOIN parent_row p ON p.comp_type = 510 AND p.comp_code = u.type;
DROP TABLE parent_row;
