-- Sensors (300), restrictions (200), conversion formula types (350) and the sensor-restriction
-- combinations (250) that join one sensor revision with one restriction revision. A combination
-- holds the constants of the pair; its relations name its sensor, its restriction and its formula
-- type. Data name codes 2501 to 2599 belong to these types.

INSERT INTO base_tblData (DataNameCode, DataName, DataTypeCode) VALUES
  (2501, 'SensorGain', 2), (2502, 'AllowSensorZero', 4), (2503, 'SensorGroupName', 3),
  (2504, 'DifferentiatorUp', 1), (2505, 'DifferentiatorDown', 1), (2506, 'TemperatureCompFactor', 1),
  (2507, 'NominalSensorVoltage', 1), (2508, 'SensorVoltageCompFactor', 1),
  (2509, 'R1', 1), (2510, 'R2', 1), (2511, 'R3', 1), (2512, 'R4', 1),
  (2513, 'R2conversion', 1), (2514, 'R3conversion', 1),
  (2515, 'K0', 1), (2516, 'K1', 1), (2517, 'K2', 1),
  (2518, 'SensorInfoDeltaT', 3), (2519, 'SensorDeltaT', 1), (2520, 'Phase', 3),
  (2521, 'FormulaSensorMinMax', 2), (2522, 'SensorMin', 1), (2523, 'SensorMax', 1),
  (2524, 'LinCrit', 1), (2525, 'MaxLinCrit', 1), (2526, 'ConvMaxLinCrit', 1), (2527, 'Curved2AirLimit', 1),
  (2528, 'MinMaxUnit', 3), (2529, 'MinSignal', 1), (2530, 'SensRestrTechMin', 1), (2531, 'SensRestrTechMax', 1),
  (2532, 'RestrictionMax', 1), (2533, 'S0', 1), (2534, 'S1', 1), (2535, 'S2', 1),
  (2536, 'SensRestrRange', 2), (2537, 'SensRestrRevRange', 2),
  (2538, 'Dinner', 1), (2539, 'Douter', 1), (2540, 'Lheater', 1), (2541, 'Lchar', 1), (2542, 'Lins', 1),
  (2543, 'Bfactor', 1), (2544, 'Mfactor', 1),
  (2545, 'RbSensorA', 1), (2546, 'RbSensorB', 1), (2547, 'RbSensorC', 1), (2548, 'RbSensorD', 1),
  (2549, 'RbHeater', 1), (2550, 'RdeltaT', 1), (2551, 'Description', 3),
  (2552, 'S3', 1), (2553, 'SensorAdvisedCompCode', 2), (2554, 'SensorAdvisedCompRevCode', 2);

-- How a sensor and a restriction combination relate: the combination joins a sensor (column 1)
-- and a restriction (column 2) in column 3 and names its formula type in column 2 of a row of its
-- own; a sensor lists the restrictions it is combined with.
INSERT INTO comp_tblRelationType (CompTypeCode1, RelationTypeIndex, CompTypeCode2, CompTypeCode3, RelationTypeCode) VALUES
  (250, 0, 300, 200, 3012),
  (250, 1, 350, NULL, 102),
  (300, 0, 200, 250, 102);

INSERT INTO base_tblComp (CompTypeCode, CompCode, CompName) VALUES
  (300, 1, 'Direct sensor D1'), (300, 100, 'Test sensor T100'), (300, 220, 'Chip sensor C220'),
  (300, 286, 'Zelvo 74E'), (300, 294, 'Zelvo 14E'),
  (300, 300, 'Capillary L300'), (300, 307, 'Capillary L307'), (300, 465, 'Capillary L465'),
  (300, 450, 'Power-law sensor P450'), (300, 451, 'Insertion probe'), (300, 554, 'Power-law sensor P554'),
  (300, 480, 'Capillary K480'), (300, 481, 'Capillary K481'), (300, 482, 'Capillary K482'),
  (300, 483, 'Capillary K483'), (300, 484, 'Capillary K484'), (300, 485, 'Capillary K485'),
  (300, 486, 'Capillary K486'), (300, 487, 'Capillary K487'), (300, 488, 'Capillary K488'),
  (300, 489, 'Capillary K489'), (300, 490, 'Capillary K490'), (300, 491, 'Capillary K491'),
  (300, 250, 'Chip sensor C250'), (300, 492, 'Pressure sensor P492'),
  (300, 493, 'Capillary K493'), (300, 494, 'Capillary K494'), (300, 495, 'Capillary K495'),
  (300, 461, 'Capillary L461'), (300, 462, 'Capillary L462'),
  (300, 470, 'Capillary L470'), (300, 471, 'Capillary L471'),
  (300, 472, 'Capillary L472'), (300, 473, 'Capillary L473'), (300, 463, 'Capillary L463'),
  (200, 11, 'LFE 11 tubes'), (200, 12, 'LFE 12 tubes'), (200, 13, 'LFE 13 tubes'),
  (200, 14, 'LFE 14 tubes'), (200, 15, 'LFE 15 tubes'), (200, 16, 'LFE 16 tubes'),
  (200, 38, 'Disk stack 38'), (200, 40, 'Disk stack 40'), (200, 41, 'Disk stack 41'),
  (200, 63, 'Spindle 63'), (200, 64, 'Spindle 64'), (200, 65, 'Spindle 65'),
  (200, 66, 'Sensor only, low range'), (200, 67, 'Sensor only'), (200, 68, 'Sensor only, high range'),
  (200, 174, 'Probe 6 mm KX'), (200, 175, 'Probe 10 mm KX'), (200, 180, 'Probe 8 mm CTA'),
  (200, 181, 'Probe 12 mm CTA'), (200, 193, 'Spindle 193'),
  (350, -1, 'Formula type of the pair'), (350, 0, 'Formula type 0'), (350, 1, 'Formula type 1'),
  (350, 2, 'Formula type 2'), (350, 3, 'Formula type 3'), (350, 4, 'Formula type 4'),
  (350, 5, 'Formula type 5'), (350, 6, 'Formula type 6'), (350, 7, 'Formula type 7'),
  (350, 8, 'Formula type 8'), (350, 9, 'Formula type 9'), (350, 10, 'Formula type 10'),
  (350, 11, 'Formula type 11'), (350, 12, 'Formula type 12'), (350, 13, 'Formula type 13'),
  (350, 14, 'Formula type 14'), (350, 15, 'Formula type 15'), (350, 16, 'Formula type 16'),
  (350, 17, 'Formula type 17'), (350, 18, 'Formula type 18'), (350, 19, 'Formula type 19');

INSERT INTO comp_tblCompRev (CompTypeCode, CompCode, CompRevCode, CompRevName) VALUES
  (300, 1, 0, 'Standard'), (300, 100, 0, 'Standard'), (300, 220, 0, 'Standard'),
  (300, 286, 0, 'KX'), (300, 286, 1, 'CTA'), (300, 286, 2, 'Prototype'), (300, 294, 1, 'CTA'),
  (300, 300, 0, 'Standard'), (300, 307, 0, 'Standard'), (300, 465, 0, 'Standard'),
  (300, 450, 0, 'Standard'), (300, 451, 0, 'KX'), (300, 451, 1, 'CTA'), (300, 554, 0, 'Standard'),
  (300, 480, 0, 'Original'), (300, 480, 1, 'Reworked'), (300, 481, 0, 'Original'), (300, 481, 1, 'Low flow'),
  (300, 482, 0, 'Standard'), (300, 483, 0, 'Standard'), (300, 484, 0, 'Standard'),
  (300, 485, 0, 'Standard'), (300, 485, 1, 'Low flow'), (300, 486, 0, 'Standard'),
  (300, 487, 0, 'Standard'), (300, 488, 0, 'Standard'), (300, 489, 0, 'Standard'), (300, 490, 0, 'Standard'),
  (300, 491, 0, 'Standard'), (300, 250, 0, 'Standard'), (300, 492, 0, 'Standard'),
  (300, 493, 0, 'Standard'), (300, 494, 0, 'Standard'), (300, 495, 0, 'Standard'),
  (300, 461, 2, 'Series B'), (300, 461, 3, 'Series C'), (300, 461, 5, 'Series E'), (300, 461, 6, 'Series F'),
  (300, 461, 7, 'Series G'), (300, 462, 0, 'Standard'),
  (300, 470, 0, 'Standard'), (300, 470, 1, 'Wide range'), (300, 471, 0, 'Standard'), (300, 463, 0, 'Standard'),
  (300, 472, 0, 'Standard'), (300, 473, 0, 'Standard'),
  (200, 11, 0, 'Standard'), (200, 12, 0, 'Standard'), (200, 13, 0, 'Standard'),
  (200, 14, 0, 'Standard'), (200, 15, 0, 'Standard'), (200, 16, 0, 'Standard'),
  (200, 38, 0, 'Steel'), (200, 38, 1, 'Ceramic'), (200, 40, 0, 'Steel'), (200, 40, 1, 'Ceramic'),
  (200, 41, 0, 'Steel'), (200, 41, 1, 'Ceramic'),
  (200, 63, 0, 'Short'), (200, 63, 1, 'Long'), (200, 63, 2, 'Coated'),
  (200, 64, 0, 'Short'), (200, 64, 1, 'Long'), (200, 64, 2, 'Coated'),
  (200, 65, 0, 'Short'), (200, 65, 1, 'Long'), (200, 65, 2, 'Coated'),
  (200, 66, 0, 'Standard'), (200, 67, 0, 'Standard'), (200, 68, 0, 'Standard'),
  (200, 174, 0, 'Standard'), (200, 175, 0, 'Standard'), (200, 180, 0, 'Standard'), (200, 181, 0, 'Standard'),
  (200, 193, 2, 'Coated');
INSERT INTO comp_tblCompRev (CompTypeCode, CompCode, CompRevCode, CompRevName)
  SELECT 350, CompCode, 0, 'Standard' FROM base_tblComp WHERE CompTypeCode = 350;

-- A component is read with its related components only through its data rows: every sensor,
-- restriction and formula type carries a description.
INSERT INTO comp_tblData (CompTypeCode, CompCode, CompRevCode, DataNameCode, DataIndex, DataValue)
  SELECT r.CompTypeCode, r.CompCode, r.CompRevCode, 2551, 0,
         CASE r.CompTypeCode WHEN 300 THEN 'Thermal mass-flow sensor'
                             WHEN 200 THEN 'Restriction beside the sensor'
                             ELSE 'Conversion of a flow between two fluids' END
  FROM comp_tblCompRev r WHERE r.CompTypeCode IN (200, 300, 350);

-- One row per combination: its code and revision, the pair, its formula type and its constants.
-- MinMax is the sensor's range method (1 curve, 2 linearity criterion, 3 stored range); Group the
-- sensor's group, Phase the phases it accepts. Flows in kg/s.
CREATE TEMP TABLE pair (
  Code INTEGER, Rev INTEGER, Sensor INTEGER, SensorRev INTEGER, Restriction INTEGER, RestrictionRev INTEGER,
  FormulaType INTEGER, MinMax INTEGER, SensorGroup TEXT, Phase TEXT,
  S1 REAL, S2 REAL, R1 REAL, R2 REAL, R3 REAL, R4 REAL, SensorMax REAL, RestrictionMax REAL,
  K0 REAL, K1 REAL, K2 REAL, RangeCode INTEGER, RangeRev INTEGER
);
INSERT INTO pair VALUES
  -- sensor 481 low flow with the sensor-only restrictions and two tube bundles
  (501, 1, 481, 1, 67, 0, 0, 3, 'Capillary', 'gl', 0.21, 2.4, 0.55, 1.8, 0.0051, 4, 2.5e-5, 2.5e-5, 0.45, 95000, 18, 504, 1),
  (502, 1, 481, 1, 66, 0, 1, 3, 'Capillary', 'gl', 0.21, 2.4, 0.55, 1.8, 0.0051, 4, 1.2e-5, 1.2e-5, 0.45, 95000, 18, 502, 1),
  (503, 1, 481, 1, 68, 0, 3, 3, 'Capillary', 'gl', 0.21, 2.4, 0.55, 1.8, 0.0051, 4, 5.0e-5, 5.0e-5, 0.45, 95000, 18, 503, 1),
  (504, 1, 481, 1, 11, 0, 4, 2, 'Capillary', 'gl', 0.21, 2.4, 0.62, 2.1, 0.0049, 3, 2.5e-5, 8.0e-4, 0.52, 98000, 21, 504, 1),
  (505, 1, 481, 1, 12, 0, 6, 2, 'Capillary', 'gl', 0.21, 2.4, 0.64, 2.2, 0.0050, 5, 2.5e-5, 1.2e-3, 0.55, 99000, 22, 505, 1),
  (506, 0, 481, 0, 11, 0, 2, 2, 'Capillary', 'g', 0.24, 2.1, 0.60, 2.0, 0.0050, 3, 3.0e-5, 8.0e-4, 0.50, 97000, 20, 506, 0),
  (509, 1, 480, 1, 14, 0, 12, 2, 'Capillary', 'g', 0.26, 2.0, 0.70, 2.3, 0.0052, 6, 4.0e-5, 2.0e-3, 0.60, 100000, 24, 509, 1),
  -- sensor 482: the sensor-only restrictions 66 and 68 and a tube bundle, but no 67
  (507, 0, 482, 0, 66, 0, 8, 3, 'Capillary', 'g', 0.30, 2.8, 0.58, 1.9, 0.0050, 4, 2.0e-5, 2.0e-5, 0.48, 96000, 19, 507, 0),
  (508, 0, 482, 0, 68, 0, 10, 3, 'Capillary', 'g', 0.30, 2.8, 0.58, 1.9, 0.0050, 4, 8.0e-5, 8.0e-5, 0.48, 96000, 19, 508, 0),
  (510, 0, 482, 0, 13, 0, 11, 2, 'Capillary', 'g', 0.30, 2.8, 0.66, 2.4, 0.0051, 5, 6.0e-5, 1.5e-3, 0.58, 99000, 23, 510, 0),
  -- spindles on the capillary sensors 300 and 307
  (511, 0, 300, 0, 63, 2, 13, 1, 'Capillary', 'g', 0.35, 3.2, 0.80, 2.6, 0.0048, 8, 7.0e-5, 4.0e-3, 0, 0, 0, 511, 0),
  (512, 0, 300, 0, 64, 2, 15, 1, 'Capillary', 'g', 0.35, 3.2, 0.82, 2.7, 0.0049, 9, 7.0e-5, 6.0e-3, 0, 0, 0, 512, 0),
  (513, 0, 300, 0, 65, 2, 16, 1, 'Capillary', 'g', 0.35, 3.2, 0.84, 2.8, 0.0050, 10, 7.0e-5, 9.0e-3, 0, 0, 0, 513, 0),
  (514, 0, 307, 0, 63, 2, 19, 1, 'Capillary', 'g', 0.40, 3.6, 0.78, 2.5, 0.0047, 7, 9.0e-5, 3.5e-3, 0, 0, 0, 514, 0),
  (515, 0, 307, 0, 64, 2, 0, 1, 'Capillary', 'g', 0.40, 3.6, 0.80, 2.6, 0.0048, 8, 9.0e-5, 5.5e-3, 0, 0, 0, 515, 0),
  (516, 0, 307, 0, 65, 2, 1, 1, 'Capillary', 'g', 0.40, 3.6, 0.82, 2.7, 0.0049, 9, 9.0e-5, 8.0e-3, 0, 0, 0, 516, 0),
  (517, 0, 300, 0, 63, 1, 2, 1, 'Capillary', 'g', 0.35, 3.2, 0.76, 2.4, 0.0048, 6, 7.0e-5, 3.0e-3, 0, 0, 0, 517, 0),
  (518, 0, 300, 0, 38, 1, 3, 1, 'Capillary', 'g', 0.35, 3.2, 0.50, 1.5, 0.0050, 2, 7.0e-5, 5.0e-4, 0, 0, 0, 518, 0),
  (519, 0, 300, 0, 193, 2, 9, 1, 'Capillary', 'g', 0.35, 3.2, 0.86, 2.9, 0.0051, 10, 7.0e-5, 9.5e-3, 0, 0, 0, 519, 0),
  (520, 0, 307, 0, 40, 0, 10, 1, 'Capillary', 'g', 0.40, 3.6, 0.52, 1.6, 0.0049, 2, 9.0e-5, 6.0e-4, 0, 0, 0, 520, 0),
  (521, 0, 465, 0, 11, 0, 0, 1, 'Capillary', 'g', 0.28, 2.6, 0.60, 2.0, 0.0050, 3, 5.0e-5, 9.0e-4, 0, 0, 0, 521, 0),
  -- probes: the combination's revision is its sensor's (0 the KX principle, 1 CTA)
  (531, 0, 451, 0, 174, 0, 3, 1, 'Probe', 'g', 0.12, 1.2, 0.35, 1.1, 0.0050, 1, 1.0e-5, 2.0e-3, 5.0, 0, 0, 531, 0),
  (532, 0, 451, 0, 175, 0, 3, 1, 'Probe', 'g', 0.15, 1.4, 0.40, 1.2, 0.0050, 1, 2.0e-5, 5.0e-3, 6.5, 0, 0, 532, 0),
  (533, 1, 451, 1, 180, 0, 3, 1, 'Probe', 'g', 0.13, 1.3, 0.38, 1.1, 0.0050, 1, 1.5e-5, 3.0e-3, 5.5, 0, 0, 533, 1),
  (534, 1, 451, 1, 181, 0, 3, 1, 'Probe', 'g', 0.16, 1.5, 0.42, 1.3, 0.0050, 1, 2.5e-5, 7.0e-3, 7.0, 0, 0, 534, 1),
  (535, 0, 286, 0, 174, 0, 3, 1, 'Probe', 'g', 0.12, 1.2, 0.36, 1.1, 0.0050, 1, 1.0e-5, 2.0e-3, 4.8, 0, 0, 535, 0),
  (536, 1, 286, 1, 180, 0, 3, 1, 'Probe', 'g', 0.13, 1.3, 0.39, 1.2, 0.0050, 1, 1.5e-5, 3.0e-3, 5.2, 0, 0, 536, 1),
  (537, 1, 294, 1, 181, 0, 3, 1, 'Probe', 'g', 0.16, 1.5, 0.43, 1.3, 0.0050, 1, 2.5e-5, 7.0e-3, 7.2, 0, 0, 537, 1),
  -- a prototype revision of the Zelvo 74E that neither principle describes
  (565, 2, 286, 2, 174, 0, 3, 1, 'Probe', 'g', 0.12, 1.2, 0.36, 1.1, 0.0050, 1, 1.0e-5, 2.0e-3, 4.8, 0, 0, 565, 2),
  -- a revision whose factor B no rule gives, of a probe and restriction that have no constants
  (539, 2, 451, 0, 180, 0, 3, 1, 'Probe', 'g', 0.13, 1.3, 0.38, 1.1, 0.0050, 1, 1.5e-5, 3.0e-3, 5.5, 0, 0, 539, 2),
  -- power-law sensors: code 543 takes the larger inlet offset
  (538, 0, 450, 0, 16, 0, 11, 1, 'Power law', 'g', 0.45, 4.2, 0.90, 2.8, 0.0052, 6, 8.0e-5, 6.0e-3, 6.0, 0, 0, 538, 0),
  (543, 0, 554, 0, 15, 0, 11, 1, 'Power law', 'g', 0.48, 4.6, 0.95, 2.9, 0.0053, 7, 9.5e-5, 8.0e-3, 8.0, 0, 0, 543, 0),
  -- the remaining K-factor capillaries, each with a tube bundle
  (540, 0, 480, 0, 15, 0, 4, 2, 'Capillary', 'g', 0.25, 2.2, 0.68, 2.2, 0.0051, 5, 3.5e-5, 1.5e-3, 0.56, 98000, 22, 540, 0),
  (541, 0, 483, 0, 11, 0, 6, 2, 'Capillary', 'gl', 0.22, 1.9, 0.60, 2.0, 0.0050, 3, 3.0e-5, 8.0e-4, 0.50, 97000, 20, 541, 0),
  (542, 0, 484, 0, 12, 0, 8, 2, 'Capillary', 'g', 0.27, 2.5, 0.64, 2.2, 0.0050, 5, 5.0e-5, 1.2e-3, 0.55, 99000, 22, 542, 0),
  (544, 0, 485, 0, 13, 0, 12, 2, 'Capillary', 'gl', 0.11, 1.1, 0.31, 1.0, 0.0049, 1, 1.0e-5, 1.0e-4, 0.12, 92000, 15, 544, 0),
  (545, 1, 485, 1, 13, 0, 12, 2, 'Capillary', 'gl', 0.11, 1.1, 0.31, 1.0, 0.0049, 1, 1.0e-5, 1.0e-4, 0.11, 92000, 15, 545, 1),
  (546, 0, 486, 0, 14, 0, 13, 2, 'Capillary', 'gl', 0.13, 1.3, 0.35, 1.2, 0.0050, 2, 1.5e-5, 3.0e-4, 0.20, 94000, 16, 546, 0),
  (547, 0, 487, 0, 15, 0, 15, 2, 'Capillary', 'gl', 0.18, 1.7, 0.45, 1.5, 0.0050, 3, 2.5e-5, 7.0e-4, 0.38, 96000, 18, 547, 0),
  (548, 0, 488, 0, 16, 0, 16, 2, 'Capillary', 'g', 0.29, 2.7, 0.70, 2.4, 0.0051, 6, 6.0e-5, 2.5e-3, 0.62, 100000, 24, 548, 0),
  (549, 0, 489, 0, 11, 0, 19, 2, 'Capillary', 'g', 0.31, 2.9, 0.72, 2.5, 0.0051, 6, 6.5e-5, 3.0e-3, 0.64, 100000, 25, 549, 0),
  (550, 0, 490, 0, 12, 0, 0, 1, 'Capillary', 'g', 0.33, 3.0, 0.74, 2.5, 0.0050, 6, 7.0e-5, 3.5e-3, 0, 0, 0, 550, 0),
  -- the stored range of low-flow sensors
  (555, 1, 485, 1, 67, 0, 12, 3, 'Capillary', 'gl', 0.11, 1.1, 0.31, 1.0, 0.0049, 1, 1.0e-5, 1.0e-5, 0.11, 92000, 15, 555, 1),
  (556, 0, 483, 0, 67, 0, 6, 3, 'Capillary', 'gl', 0.22, 1.9, 0.60, 2.0, 0.0050, 3, 3.0e-5, 3.0e-5, 0.50, 97000, 20, 556, 0),
  (563, 0, 250, 0, 67, 0, 3, 3, 'Chip', 'g', 0.19, 1.7, 0.45, 1.4, 0.0050, 2, 1.0e-3, 1.0e-3, 0.47, 0, 0, 563, 0),
  -- sensor 491 knows only the sensor-only restrictions of the other ranges
  (561, 0, 491, 0, 66, 0, 8, 3, 'Capillary', 'g', 0.28, 2.6, 0.56, 1.9, 0.0050, 4, 2.0e-5, 2.0e-5, 0.46, 96000, 19, 561, 0),
  (562, 0, 491, 0, 68, 0, 10, 3, 'Capillary', 'g', 0.28, 2.6, 0.56, 1.9, 0.0050, 4, 4.0e5, 4.0e5, 0.46, 96000, 19, 562, 0),
  -- a pressure sensor: its stored range is a gauge pressure
  (564, 0, 492, 0, 67, 0, 3, 3, 'Pressure', 'g', 0.20, 2.0, 0.50, 1.5, 0.0050, 3, 5.0e5, 5.0e5, 0.50, 0, 0, 564, 0),
  -- sensor 493: tube bundles of overlapping technical ranges for the advice by flow, two of them
  -- with the same maximum, and one bundle of another formula type
  (581, 0, 493, 0, 66, 0, 1, 3, 'Capillary', 'g', 0.23, 2.3, 0.55, 1.8, 0.0050, 4, 1.2e-5, 1.2e-5, 0.46, 96000, 19, 581, 0),
  (582, 0, 493, 0, 68, 0, 3, 3, 'Capillary', 'g', 0.23, 2.3, 0.55, 1.8, 0.0050, 4, 5.0e-5, 5.0e-5, 0.46, 96000, 19, 582, 0),
  (583, 0, 493, 0, 11, 0, 4, 2, 'Capillary', 'g', 0.23, 2.3, 0.60, 2.0, 0.0049, 3, 2.5e-5, 5.0e-4, 0.50, 97000, 20, 583, 0),
  (584, 0, 493, 0, 12, 0, 4, 2, 'Capillary', 'g', 0.23, 2.3, 0.63, 2.1, 0.0050, 4, 2.5e-5, 1.0e-3, 0.53, 98000, 21, 584, 0),
  (585, 0, 493, 0, 13, 0, 4, 2, 'Capillary', 'g', 0.23, 2.3, 0.63, 2.2, 0.0050, 4, 2.5e-5, 1.0e-3, 0.54, 98000, 21, 585, 0),
  (586, 0, 493, 0, 14, 0, 4, 2, 'Capillary', 'g', 0.23, 2.3, 0.67, 2.3, 0.0051, 6, 2.5e-5, 2.0e-3, 0.58, 99000, 23, 586, 0),
  (587, 0, 493, 0, 15, 0, 8, 2, 'Capillary', 'g', 0.23, 2.3, 0.65, 2.2, 0.0051, 5, 2.5e-5, 1.5e-3, 0.56, 99000, 22, 587, 0),
  -- sensor 494: one tube bundle of a number-of-disks formula type beside the low sensor-only range
  (588, 0, 494, 0, 66, 0, 1, 3, 'Capillary', 'g', 0.26, 2.5, 0.56, 1.9, 0.0050, 4, 1.5e-5, 1.5e-5, 0.48, 96000, 19, 588, 0),
  (589, 0, 494, 0, 12, 0, 3, 1, 'Capillary', 'g', 0.26, 2.5, 0.64, 2.2, 0.0050, 5, 3.0e-5, 1.2e-3, 0, 0, 0, 589, 0),
  -- sensor 495: two disk stacks counted by the same formula type
  (590, 0, 495, 0, 38, 0, 0, 1, 'Capillary', 'g', 0.33, 3.0, 0.50, 1.5, 0.0050, 2, 6.0e-5, 5.0e-4, 0, 0, 0, 590, 0),
  (591, 0, 495, 0, 41, 0, 0, 1, 'Capillary', 'g', 0.33, 3.0, 0.54, 1.7, 0.0050, 3, 6.0e-5, 9.0e-4, 0, 0, 0, 591, 0),
  -- sensors of the other models
  (551, 0, 1, 0, 14, 0, 1, 1, 'Direct', 'g', 0.20, 2.0, 0.50, 1.5, 0.0050, 3, 5.0e-5, 1.0e-3, 0, 0, 0, 551, 0),
  (552, 0, 220, 0, 11, 0, 0, 1, 'Chip', 'g', 0.18, 1.6, 0.45, 1.4, 0.0050, 2, 3.0e-5, 6.0e-4, 0, 0, 0, 552, 0),
  (553, 0, 100, 0, 12, 0, 0, 1, 'Test', 'g', 0.20, 2.0, 0.50, 1.5, 0.0050, 3, 5.0e-5, 1.0e-3, 0, 0, 0, 553, 0);

-- sensor 465 by every range method: its curve (1, and 2 with the heavy-gas criterion), the stored
-- range (3), no limit (4) and the pair's technical range (5)
INSERT INTO pair VALUES
  (571, 0, 465, 0, 12, 0, 3, 2, 'Capillary', 'g', 0.28, 2.6, 0.62, 2.1, 0.0050, 4, 4.0e-6, 1.2e-3, 0, 0, 0, 571, 0),
  (572, 0, 465, 0, 66, 0, 0, 1, 'Capillary', 'g', 0.28, 2.6, 0.60, 2.0, 0.0050, 3, 4.0e-6, 4.0e-6, 0, 0, 0, 572, 0),
  (573, 0, 465, 0, 67, 0, 0, 3, 'Capillary', 'g', 0.28, 2.6, 0.60, 2.0, 0.0050, 3, 200, 4.0e-6, 0, 0, 0, 573, 0),
  (574, 0, 465, 0, 13, 0, 0, 4, 'Capillary', 'g', 0.28, 2.6, 0.64, 2.2, 0.0050, 5, 4.0e-6, 1.5e-3, 0, 0, 0, 574, 0),
  (575, 0, 465, 0, 14, 0, 0, 5, 'Capillary', 'g', 0.28, 2.6, 0.66, 2.3, 0.0050, 6, 4.0e-6, 2.0e-3, 0, 0, 0, 575, 0);

-- sensors 461 at five revisions and 462, whose laminar-flow elements take constants of their own in
-- the bypass formulas; each record comes from its sensor-only combination
INSERT INTO pair VALUES
  (601, 2, 461, 2, 67, 0, 11, 2, 'Capillary', 'g', 0.27, 2.5, 0.70, 10.0, 0.0050, 3, 5.0e-5, 5.0e-5, 0, 0, 0, 601, 2),
  (602, 3, 461, 3, 67, 0, 11, 2, 'Capillary', 'g', 0.27, 2.5, 0.70, 10.0, 0.0050, 3, 5.0e-5, 5.0e-5, 0, 0, 0, 602, 3),
  (603, 5, 461, 5, 67, 0, 11, 2, 'Capillary', 'g', 0.27, 2.5, 0.70, 10.0, 0.0050, 3, 5.0e-5, 5.0e-5, 0, 0, 0, 603, 5),
  (604, 6, 461, 6, 67, 0, 11, 2, 'Capillary', 'g', 0.27, 2.5, 0.70, 10.0, 0.0050, 3, 5.0e-5, 5.0e-5, 0, 0, 0, 604, 6),
  (605, 7, 461, 7, 67, 0, 11, 2, 'Capillary', 'g', 0.27, 2.5, 0.70, 10.0, 0.0050, 3, 5.0e-5, 5.0e-5, 0, 0, 0, 605, 7),
  (606, 0, 462, 0, 67, 0, 11, 2, 'Capillary', 'g', 0.28, 2.6, 0.70, 10.0, 0.0050, 3, 5.0e-5, 5.0e-5, 0, 0, 0, 606, 0);

-- The demonstration instrument's pair: sensor 461 at its revision 3 with the coated spindle 64, which
-- the instrument names by its old combined restriction code 150 (its coefficients those of the model
-- database's LFE-150), for a full scale of about 1.5 ln/min of air.
INSERT INTO pair VALUES
  (607, 3, 461, 3, 64, 2, 11, 2, 'Capillary', 'g', 0.27, 2.5, 0.77, 10.6, -1e-9, 5, 5.0e-5, 3.5e-5, 0, 0, 0, 607, 3);

-- The gas flow controller of the conversion tests: sensor 470 with a tube bundle of 13 (the
-- instrument's pair, whose range is the pair of revision 1 with a bundle of 14) and alone at both
-- revisions; sensor 471 alone, whose heater-offset letters are not three, and sensors 472 and 473
-- alone, whose letters differ only in the case of the first. Their signal constants
-- make about 60 mV at the linearity limit with air.
INSERT INTO pair VALUES
  (621, 0, 470, 0, 67, 0, 0, 1, 'Capillary', 'g', 0.03, 0.5, 0.71, 12, -1e-9, 4, 3.0e-5, 3.0e-5, 0, 0, 0, 621, 0),
  (622, 0, 470, 0, 13, 0, 0, 1, 'Capillary', 'g', 0.03, 0.5, 0.71, 12, -1e-9, 4, 3.0e-5, 6.0e-5, 0, 0, 0, 624, 1),
  (623, 1, 470, 1, 67, 0, 0, 1, 'Capillary', 'g', 0.03, 0.5, 0.70, 11, -1.1e-9, 4, 3.5e-5, 3.5e-5, 0, 0, 0, 623, 1),
  (624, 1, 470, 1, 14, 0, 0, 1, 'Capillary', 'g', 0.03, 0.5, 0.70, 11, -1.1e-9, 4, 3.5e-5, 7.0e-5, 0, 0, 0, 624, 1),
  (625, 0, 471, 0, 67, 0, 0, 1, 'Capillary', 'g', 0.03, 0.5, 0.71, 12, -1e-9, 4, 3.0e-5, 3.0e-5, 0, 0, 0, 625, 0),
  (626, 0, 472, 0, 67, 0, 0, 1, 'Capillary', 'g', 0.03, 0.5, 0.71, 12, -1e-9, 4, 3.0e-5, 3.0e-5, 0, 0, 0, 626, 0),
  (627, 0, 473, 0, 67, 0, 0, 1, 'Capillary', 'g', 0.03, 0.5, 0.71, 12, -1e-9, 4, 3.0e-5, 3.0e-5, 0, 0, 0, 627, 0);

-- The family instrument whose fluidsets the instrument converts itself: sensor 463 with the tube
-- bundle of 13, its constants those of sensor 470 with the same bundle.
INSERT INTO pair VALUES
  (628, 0, 463, 0, 13, 0, 0, 1, 'Capillary', 'g', 0.03, 0.5, 0.71, 12, -1e-9, 4, 3.0e-5, 6.0e-5, 0, 0, 0, 628, 0);

INSERT INTO base_tblComp (CompTypeCode, CompCode, CompName)
  SELECT 250, p.Code, s.CompName || ' with ' || r.CompName
  FROM pair p
  JOIN base_tblComp s ON s.CompTypeCode = 300 AND s.CompCode = p.Sensor
  JOIN base_tblComp r ON r.CompTypeCode = 200 AND r.CompCode = p.Restriction;
INSERT INTO comp_tblCompRev (CompTypeCode, CompCode, CompRevCode, CompRevName)
  SELECT 250, p.Code, p.Rev, s.CompRevName || ', ' || r.CompRevName
  FROM pair p
  JOIN comp_tblCompRev s ON s.CompTypeCode = 300 AND s.CompCode = p.Sensor AND s.CompRevCode = p.SensorRev
  JOIN comp_tblCompRev r ON r.CompTypeCode = 200 AND r.CompCode = p.Restriction
                         AND r.CompRevCode = p.RestrictionRev;

INSERT INTO base_tblRelation (CompTypeCode1, CompCode1, CompRevCode1, CompTypeCode2, CompCode2, CompRevCode2,
                              CompTypeCode3, CompCode3, CompRevCode3)
  SELECT 300, Sensor, SensorRev, 200, Restriction, RestrictionRev, 250, Code, Rev FROM pair;
INSERT INTO base_tblRelation (CompTypeCode1, CompCode1, CompRevCode1, CompTypeCode2, CompCode2, CompRevCode2,
                              CompTypeCode3, CompCode3, CompRevCode3)
  SELECT 250, Code, Rev, 350, FormulaType, 0, NULL, NULL, NULL FROM pair;

-- The constants of every combination, one row per data name. Values are stored as text with "."
-- as the decimal separator.
INSERT INTO comp_tblData (CompTypeCode, CompCode, CompRevCode, DataNameCode, DataIndex, DataValue)
  SELECT 250, Code, Rev, 2501, 0, CASE WHEN SensorGroup = 'Probe' THEN '1' ELSE '2' END FROM pair
  UNION ALL SELECT 250, Code, Rev, 2502, 0, CASE WHEN SensorGroup = 'Capillary' THEN 'True' ELSE 'False' END FROM pair
  UNION ALL SELECT 250, Code, Rev, 2503, 0, SensorGroup FROM pair
  UNION ALL SELECT 250, Code, Rev, 2504, 0, '1.5' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2505, 0, '0.8' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2506, 0, '0.0035' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2507, 0, '5' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2508, 0, '0.002' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2509, 0, printf('%.15g', R1) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2510, 0, printf('%.15g', R2) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2511, 0, printf('%.15g', R3) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2512, 0, printf('%.15g', R4) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2513, 0, printf('%.15g', R2 * 1.02) FROM pair WHERE Code = 510
  UNION ALL SELECT 250, Code, Rev, 2514, 0, printf('%.15g', R3 * 0.98) FROM pair WHERE Code = 510
  UNION ALL SELECT 250, Code, Rev, 2515, 0, printf('%.15g', K0) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2516, 0, printf('%.15g', K1) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2517, 0, printf('%.15g', K2) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2518, 0, CASE Code WHEN 541 THEN 'HTH' WHEN 542 THEN 'HHH' ELSE 'TTN' END FROM pair
  UNION ALL SELECT 250, Code, Rev, 2519, 0, '20' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2520, 0, Phase FROM pair
  UNION ALL SELECT 250, Code, Rev, 2521, 0, MinMax FROM pair
  UNION ALL SELECT 250, Code, Rev, 2522, 0, printf('%.15g', SensorMax / 50) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2523, 0, printf('%.15g', SensorMax) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2524, 0, '0.02' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2525, 0, '0.05' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2526, 0, '0.04' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2527, 0, '1.5' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2528, 0, 'kg/s' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2529, 0, '0.02' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2530, 0, printf('%.15g', RestrictionMax / 50) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2531, 0, printf('%.15g', RestrictionMax * 1.2) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2532, 0, printf('%.15g', RestrictionMax) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2533, 0, '0' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2534, 0, printf('%.15g', S1) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2535, 0, printf('%.15g', S2) FROM pair
  UNION ALL SELECT 250, Code, Rev, 2536, 0, RangeCode FROM pair
  UNION ALL SELECT 250, Code, Rev, 2537, 0, RangeRev FROM pair
  UNION ALL SELECT 250, Code, Rev, 2552, 0, '0' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2553, 0, Restriction FROM pair
  UNION ALL SELECT 250, Code, Rev, 2554, 0, RestrictionRev FROM pair;

-- The probes' geometry (m) and, where the KX principle takes a fixed one, their factor B (K); the
-- bridge of every sensor: factor M of its drift, the potentiometer's resistance Rb = A + B p + C p² +
-- D p³ over the settings p 0 to 255, the heater-side constant and the resistance added to the
-- sensor's (ohm), which set the heater about 30 K above the fluid.
INSERT INTO comp_tblData (CompTypeCode, CompCode, CompRevCode, DataNameCode, DataIndex, DataValue)
  SELECT 250, Code, Rev, 2538, 0, printf('%.15g', 0.0008 + 0.0001 * (Restriction % 10)) FROM pair WHERE SensorGroup = 'Probe'
  UNION ALL SELECT 250, Code, Rev, 2539, 0, printf('%.15g', 0.0015 + 0.0001 * (Restriction % 10)) FROM pair WHERE SensorGroup = 'Probe'
  UNION ALL SELECT 250, Code, Rev, 2540, 0, '0.004' FROM pair WHERE SensorGroup = 'Probe'
  UNION ALL SELECT 250, Code, Rev, 2541, 0, '0.006' FROM pair WHERE SensorGroup = 'Probe'
  UNION ALL SELECT 250, Code, Rev, 2542, 0, '0.002' FROM pair WHERE SensorGroup = 'Probe'
  UNION ALL SELECT 250, Code, Rev, 2543, 0,
                   CASE WHEN Sensor = 286 THEN '22.713504215434'
                        WHEN Restriction = 174 THEN '24.2964851009185' ELSE '24.1538014' END
            FROM pair WHERE Rev = 0 AND (Sensor = 286 OR Restriction IN (174, 175))
  -- the heated tube of the formula-15 combination
  UNION ALL SELECT 250, Code, Rev, 2538, 0, '0.0004' FROM pair WHERE FormulaType = 15
  UNION ALL SELECT 250, Code, Rev, 2539, 0, '0.0006' FROM pair WHERE FormulaType = 15
  UNION ALL SELECT 250, Code, Rev, 2540, 0, '0.01' FROM pair WHERE FormulaType = 15
  UNION ALL SELECT 250, Code, Rev, 2544, 0, '1.1' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2545, 0, '940' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2546, 0, '0.35' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2547, 0, '0' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2548, 0, '0' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2549, 0, '1000' FROM pair
  UNION ALL SELECT 250, Code, Rev, 2550, 0, '10' FROM pair;

-- Sensor 250's bridge: a potentiometer resistance of 8000 + 4 p ohm against a heater branch of
-- 1000 ohm, which gives delta-Th of about 28 to 67 K over the settings 0 to 255 with a heater of
-- 100 ohm and a sensor of 1000 ohm at 0 C.
UPDATE comp_tblData SET DataValue = CASE DataNameCode WHEN 2545 THEN '8000' WHEN 2546 THEN '4' WHEN 2547 THEN '0'
                                                      WHEN 2548 THEN '0' WHEN 2549 THEN '1000' ELSE '0' END
  WHERE CompTypeCode = 250 AND CompCode = 563 AND DataNameCode BETWEEN 2545 AND 2550;

-- The ranges of sensors 491 (with restriction 68) and 492 are pressures, not flows.
UPDATE comp_tblData SET DataValue = 'Pa (a)' WHERE CompTypeCode = 250 AND CompCode = 562 AND DataNameCode = 2528;
UPDATE comp_tblData SET DataValue = 'Pa (g)' WHERE CompTypeCode = 250 AND CompCode = 564 AND DataNameCode = 2528;

-- Sensor 465's curve: about 5 at its linearity limit with air, usable from a signal of 0.05; a
-- correction factor more than 0.1 from 1 takes the converted criterion. Its stored range is in
-- mln/min of the fluid at normal conditions.
UPDATE comp_tblData SET DataValue = CASE DataNameCode WHEN 2533 THEN '1400000' WHEN 2529 THEN '50' ELSE '0.1' END
  WHERE CompTypeCode = 250 AND CompCode IN (SELECT Code FROM pair WHERE Sensor = 465)
    AND DataNameCode IN (2533, 2529, 2527);
UPDATE comp_tblData SET DataValue = 'mln/min' WHERE CompTypeCode = 250 AND CompCode = 573 AND DataNameCode = 2528;

-- Signal constants beyond sensor 465: the curve of the fixed-range sensor 485 at its low-flow
-- revision, of the curved sensors 484, 461 (alone and with the demonstration instrument's element)
-- and 462 and of the sensor 490, which takes the curve as it stands.
UPDATE comp_tblData SET DataValue = '1400000'
  WHERE CompTypeCode = 250 AND CompCode IN (542, 545, 550, 555, 601, 602, 603, 604, 605, 606, 607)
    AND DataNameCode = 2533;
-- Heater-offset letters that take the offset for the viscosity alone, and for none of the three.
UPDATE comp_tblData SET DataValue = 'TFT' WHERE CompTypeCode = 250 AND CompCode = 550 AND DataNameCode = 2518;
UPDATE comp_tblData SET DataValue = 'FFF' WHERE CompTypeCode = 250 AND CompCode = 542 AND DataNameCode = 2518;
-- Sensor 487's heated tube also as its constants S0, S1 and S3 (inner and outer diameter, heated
-- length), as the flow elements' heat model reads them.
UPDATE comp_tblData SET DataValue = CASE DataNameCode WHEN 2533 THEN '0.0004' WHEN 2534 THEN '0.0006' ELSE '0.01' END
  WHERE CompTypeCode = 250 AND CompCode = 547 AND DataNameCode IN (2533, 2534, 2552);
-- Sensors 470 to 473 and 463: S0, a smallest signal of 1 % of the 60 mV, and the bridge of sensor 250.
UPDATE comp_tblData SET DataValue = CASE DataNameCode WHEN 2533 THEN '2300' WHEN 2529 THEN '0.6'
                                                      WHEN 2545 THEN '8000' WHEN 2546 THEN '4'
                                                      WHEN 2549 THEN '1000' ELSE '0' END
  WHERE CompTypeCode = 250 AND CompCode BETWEEN 621 AND 628
    AND DataNameCode IN (2533, 2529, 2545, 2546, 2547, 2548, 2549, 2550);
UPDATE comp_tblData SET DataValue = 'TT' WHERE CompTypeCode = 250 AND CompCode = 625 AND DataNameCode = 2518;
UPDATE comp_tblData SET DataValue = 'TFT' WHERE CompTypeCode = 250 AND CompCode = 626 AND DataNameCode = 2518;
UPDATE comp_tblData SET DataValue = 'tFT' WHERE CompTypeCode = 250 AND CompCode = 627 AND DataNameCode = 2518;

DROP TABLE pair;
