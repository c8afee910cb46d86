-- AWR of Oracle 10.2: the WRM$ and WRH$ tables of SYS and the DBA_HIST_ views over them. Run as SYS.

CREATE TABLE wrm$_wr_control (
  dbid NUMBER NOT NULL,
  snap_interval VARCHAR2(30) NOT NULL,
  snapint_num NUMBER,
  retention VARCHAR2(30) NOT NULL,
  retention_num NUMBER,
  most_recent_snap_id NUMBER,
  most_recent_snap_time DATE,
  mrct_snap_time_num NUMBER,
  status_flag NUMBER,
  most_recent_purge_time DATE,
  mrct_purge_time_num NUMBER,
  swrf_version NUMBER,
  registration_status NUMBER,
  topnsql NUMBER,
  CONSTRAINT wrm$_wr_control_pk PRIMARY KEY (dbid)
);

CREATE TABLE wrm$_database_instance (
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  startup_time TIMESTAMP(3) NOT NULL,
  parallel VARCHAR2(3) NOT NULL,
  version VARCHAR2(17) NOT NULL,
  db_name VARCHAR2(9),
  instance_name VARCHAR2(16),
  host_name VARCHAR2(64),
  last_ash_sample_id NUMBER NOT NULL,
  platform_name VARCHAR2(101),
  CONSTRAINT wrm$_database_instance_pk PRIMARY KEY (dbid, instance_number, startup_time)
);

CREATE TABLE wrm$_snapshot (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  startup_time TIMESTAMP(3) NOT NULL,
  begin_interval_time TIMESTAMP(3) NOT NULL,
  end_interval_time TIMESTAMP(3) NOT NULL,
  flush_elapsed VARCHAR2(30),
  snap_level NUMBER,
  status NUMBER,
  error_count NUMBER,
  bl_moved NUMBER,
  snap_flag NUMBER,
  CONSTRAINT wrm$_snapshot_pk PRIMARY KEY (dbid, snap_id, instance_number)
);

CREATE TABLE wrm$_baseline (
  dbid NUMBER NOT NULL,
  baseline_id NUMBER NOT NULL,
  baseline_name VARCHAR2(64),
  start_snap_id NUMBER,
  end_snap_id NUMBER,
  CONSTRAINT wrm$_baseline_pk PRIMARY KEY (dbid, baseline_id)
);

CREATE TABLE wrh$_stat_name (
  dbid NUMBER NOT NULL,
  stat_id NUMBER NOT NULL,
  stat_name VARCHAR2(64) NOT NULL,
  CONSTRAINT wrh$_stat_name_pk PRIMARY KEY (dbid, stat_id)
);

CREATE TABLE wrh$_sysstat (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  stat_id NUMBER NOT NULL,
  value NUMBER,
  CONSTRAINT wrh$_sysstat_pk PRIMARY KEY (dbid, snap_id, instance_number, stat_id)
);

CREATE TABLE wrh$_event_name (
  dbid NUMBER NOT NULL,
  event_id NUMBER NOT NULL,
  event_name VARCHAR2(64) NOT NULL,
  parameter1 VARCHAR2(64),
  parameter2 VARCHAR2(64),
  parameter3 VARCHAR2(64),
  wait_class_id NUMBER,
  wait_class VARCHAR2(64),
  CONSTRAINT wrh$_event_name_pk PRIMARY KEY (dbid, event_id)
);

CREATE TABLE wrh$_system_event (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  event_id NUMBER NOT NULL,
  total_waits NUMBER,
  total_timeouts NUMBER,
  time_waited_micro NUMBER,
  CONSTRAINT wrh$_system_event_pk PRIMARY KEY (dbid, snap_id, instance_number, event_id)
);

CREATE TABLE wrh$_bg_event_summary (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  event_id NUMBER NOT NULL,
  total_waits NUMBER,
  total_timeouts NUMBER,
  time_waited_micro NUMBER,
  CONSTRAINT wrh$_bg_event_summary_pk PRIMARY KEY (dbid, snap_id, instance_number, event_id)
);

CREATE TABLE wrh$_event_histogram (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  event_id NUMBER NOT NULL,
  wait_time_milli NUMBER NOT NULL,
  wait_count NUMBER,
  CONSTRAINT wrh$_event_histogram_pk PRIMARY KEY (dbid, snap_id, instance_number, event_id, wait_time_milli)
);

CREATE TABLE wrh$_sqlstat (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  sql_id VARCHAR2(13) NOT NULL,
  plan_hash_value NUMBER NOT NULL,
  optimizer_cost NUMBER,
  optimizer_mode VARCHAR2(10),
  optimizer_env_hash_value NUMBER,
  sharable_mem NUMBER,
  loaded_versions NUMBER,
  version_count NUMBER,
  module VARCHAR2(64),
  action VARCHAR2(64),
  sql_profile VARCHAR2(64),
  force_matching_signature NUMBER,
  parsing_schema_id NUMBER,
  parsing_schema_name VARCHAR2(30),
  fetches_total NUMBER,
  fetches_delta NUMBER,
  end_of_fetch_count_total NUMBER,
  end_of_fetch_count_delta NUMBER,
  sorts_total NUMBER,
  sorts_delta NUMBER,
  executions_total NUMBER,
  executions_delta NUMBER,
  loads_total NUMBER,
  loads_delta NUMBER,
  invalidations_total NUMBER,
  invalidations_delta NUMBER,
  parse_calls_total NUMBER,
  parse_calls_delta NUMBER,
  disk_reads_total NUMBER,
  disk_reads_delta NUMBER,
  buffer_gets_total NUMBER,
  buffer_gets_delta NUMBER,
  rows_processed_total NUMBER,
  rows_processed_delta NUMBER,
  cpu_time_total NUMBER,
  cpu_time_delta NUMBER,
  elapsed_time_total NUMBER,
  elapsed_time_delta NUMBER,
  iowait_total NUMBER,
  iowait_delta NUMBER,
  clwait_total NUMBER,
  clwait_delta NUMBER,
  apwait_total NUMBER,
  apwait_delta NUMBER,
  ccwait_total NUMBER,
  ccwait_delta NUMBER,
  direct_writes_total NUMBER,
  direct_writes_delta NUMBER,
  plsexec_time_total NUMBER,
  plsexec_time_delta NUMBER,
  javexec_time_total NUMBER,
  javexec_time_delta NUMBER,
  px_servers_execs_total NUMBER,
  px_servers_execs_delta NUMBER,
  CONSTRAINT wrh$_sqlstat_pk PRIMARY KEY (dbid, snap_id, instance_number, sql_id, plan_hash_value)
);

CREATE TABLE wrh$_sqltext (
  dbid NUMBER NOT NULL,
  sql_id VARCHAR2(13) NOT NULL,
  sql_text CLOB,
  command_type NUMBER,
  snap_id NUMBER,
  CONSTRAINT wrh$_sqltext_pk PRIMARY KEY (dbid, sql_id)
);

CREATE TABLE wrh$_sql_plan (
  dbid NUMBER NOT NULL,
  sql_id VARCHAR2(13) NOT NULL,
  plan_hash_value NUMBER NOT NULL,
  id NUMBER NOT NULL,
  operation VARCHAR2(30),
  options VARCHAR2(30),
  object_node VARCHAR2(128),
  object# NUMBER,
  object_owner VARCHAR2(30),
  object_name VARCHAR2(31),
  object_type VARCHAR2(20),
  optimizer VARCHAR2(20),
  parent_id NUMBER,
  depth NUMBER,
  position NUMBER,
  cost NUMBER,
  cardinality NUMBER,
  bytes NUMBER,
  cpu_cost NUMBER,
  io_cost NUMBER,
  access_predicates VARCHAR2(4000),
  filter_predicates VARCHAR2(4000),
  timestamp DATE,
  snap_id NUMBER,
  CONSTRAINT wrh$_sql_plan_pk PRIMARY KEY (dbid, sql_id, plan_hash_value, id)
);

CREATE TABLE wrh$_active_session_history (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  sample_id NUMBER NOT NULL,
  sample_time TIMESTAMP(3) NOT NULL,
  session_id NUMBER NOT NULL,
  session_serial# NUMBER,
  user_id NUMBER,
  sql_id VARCHAR2(13),
  sql_child_number NUMBER,
  sql_plan_hash_value NUMBER,
  service_hash NUMBER,
  session_type VARCHAR2(10),
  sql_opcode NUMBER,
  current_obj# NUMBER,
  current_file# NUMBER,
  current_block# NUMBER,
  seq# NUMBER,
  event_id NUMBER,
  p1 NUMBER,
  p2 NUMBER,
  p3 NUMBER,
  wait_time NUMBER,
  time_waited NUMBER,
  program VARCHAR2(64),
  module VARCHAR2(48),
  action VARCHAR2(32),
  client_id VARCHAR2(64),
  session_state VARCHAR2(7),
  blocking_session NUMBER,
  xid RAW(8),
  force_matching_signature NUMBER,
  CONSTRAINT wrh$_active_session_history_pk PRIMARY KEY (dbid, snap_id, instance_number, sample_id, session_id)
);

CREATE TABLE wrh$_sys_time_model (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  stat_id NUMBER NOT NULL,
  value NUMBER,
  CONSTRAINT wrh$_sys_time_model_pk PRIMARY KEY (dbid, snap_id, instance_number, stat_id)
);

CREATE TABLE wrh$_osstat_name (
  dbid NUMBER NOT NULL,
  stat_id NUMBER NOT NULL,
  stat_name VARCHAR2(64) NOT NULL,
  CONSTRAINT wrh$_osstat_name_pk PRIMARY KEY (dbid, stat_id)
);

CREATE TABLE wrh$_osstat (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  stat_id NUMBER NOT NULL,
  value NUMBER,
  CONSTRAINT wrh$_osstat_pk PRIMARY KEY (dbid, snap_id, instance_number, stat_id)
);

CREATE TABLE wrh$_seg_stat (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  ts# NUMBER NOT NULL,
  obj# NUMBER NOT NULL,
  dataobj# NUMBER NOT NULL,
  logical_reads_total NUMBER,
  logical_reads_delta NUMBER,
  buffer_busy_waits_total NUMBER,
  buffer_busy_waits_delta NUMBER,
  db_block_changes_total NUMBER,
  db_block_changes_delta NUMBER,
  physical_reads_total NUMBER,
  physical_reads_delta NUMBER,
  physical_writes_total NUMBER,
  physical_writes_delta NUMBER,
  physical_reads_direct_total NUMBER,
  physical_reads_direct_delta NUMBER,
  physical_writes_direct_total NUMBER,
  physical_writes_direct_delta NUMBER,
  itl_waits_total NUMBER,
  itl_waits_delta NUMBER,
  row_lock_waits_total NUMBER,
  row_lock_waits_delta NUMBER,
  gc_cr_blocks_served_total NUMBER,
  gc_cr_blocks_served_delta NUMBER,
  gc_cu_blocks_served_total NUMBER,
  gc_cu_blocks_served_delta NUMBER,
  space_used_total NUMBER,
  space_used_delta NUMBER,
  space_allocated_total NUMBER,
  space_allocated_delta NUMBER,
  table_scans_total NUMBER,
  table_scans_delta NUMBER,
  CONSTRAINT wrh$_seg_stat_pk PRIMARY KEY (dbid, snap_id, instance_number, ts#, obj#, dataobj#)
);

CREATE TABLE wrh$_seg_stat_obj (
  dbid NUMBER NOT NULL,
  ts# NUMBER NOT NULL,
  obj# NUMBER NOT NULL,
  dataobj# NUMBER NOT NULL,
  owner VARCHAR2(30) NOT NULL,
  object_name VARCHAR2(30) NOT NULL,
  subobject_name VARCHAR2(30),
  object_type VARCHAR2(18),
  tablespace_name VARCHAR2(30) NOT NULL,
  partition_type VARCHAR2(8),
  CONSTRAINT wrh$_seg_stat_obj_pk PRIMARY KEY (dbid, ts#, obj#, dataobj#)
);

CREATE TABLE wrh$_latch_name (
  dbid NUMBER NOT NULL,
  latch_hash NUMBER NOT NULL,
  latch_name VARCHAR2(64) NOT NULL,
  CONSTRAINT wrh$_latch_name_pk PRIMARY KEY (dbid, latch_hash)
);

CREATE TABLE wrh$_latch (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  latch_hash NUMBER NOT NULL,
  level# NUMBER,
  gets NUMBER,
  misses NUMBER,
  sleeps NUMBER,
  immediate_gets NUMBER,
  immediate_misses NUMBER,
  spin_gets NUMBER,
  sleep1 NUMBER,
  sleep2 NUMBER,
  sleep3 NUMBER,
  sleep4 NUMBER,
  wait_time NUMBER,
  CONSTRAINT wrh$_latch_pk PRIMARY KEY (dbid, snap_id, instance_number, latch_hash)
);

CREATE TABLE wrh$_waitstat (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  class VARCHAR2(18) NOT NULL,
  wait_count NUMBER,
  time NUMBER,
  CONSTRAINT wrh$_waitstat_pk PRIMARY KEY (dbid, snap_id, instance_number, class)
);

CREATE TABLE wrh$_sga (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  name VARCHAR2(64) NOT NULL,
  value NUMBER,
  CONSTRAINT wrh$_sga_pk PRIMARY KEY (dbid, snap_id, instance_number, name)
);

CREATE TABLE wrh$_sgastat (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  name VARCHAR2(64) NOT NULL,
  pool VARCHAR2(12),
  bytes NUMBER
);
CREATE INDEX wrh$_sgastat_ix ON wrh$_sgastat (dbid, snap_id, instance_number);

CREATE TABLE wrh$_pgastat (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  name VARCHAR2(64) NOT NULL,
  value NUMBER,
  CONSTRAINT wrh$_pgastat_pk PRIMARY KEY (dbid, snap_id, instance_number, name)
);

CREATE TABLE wrh$_parameter_name (
  dbid NUMBER NOT NULL,
  parameter_hash NUMBER NOT NULL,
  parameter_name VARCHAR2(64) NOT NULL,
  CONSTRAINT wrh$_parameter_name_pk PRIMARY KEY (dbid, parameter_hash)
);

CREATE TABLE wrh$_parameter (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  parameter_hash NUMBER NOT NULL,
  value VARCHAR2(512),
  isdefault VARCHAR2(9),
  ismodified VARCHAR2(10),
  CONSTRAINT wrh$_parameter_pk PRIMARY KEY (dbid, snap_id, instance_number, parameter_hash)
);

CREATE TABLE wrh$_undostat (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  begin_time DATE NOT NULL,
  end_time DATE NOT NULL,
  undotsn NUMBER NOT NULL,
  undoblks NUMBER,
  txncount NUMBER,
  maxquerylen NUMBER,
  maxqueryid VARCHAR2(13),
  maxconcurrency NUMBER,
  unxpstealcnt NUMBER,
  unxpblkrelcnt NUMBER,
  unxpblkreucnt NUMBER,
  expstealcnt NUMBER,
  expblkrelcnt NUMBER,
  expblkreucnt NUMBER,
  ssolderrcnt NUMBER,
  nospaceerrcnt NUMBER,
  activeblks NUMBER,
  unexpiredblks NUMBER,
  expiredblks NUMBER,
  tuned_undoretention NUMBER,
  CONSTRAINT wrh$_undostat_pk PRIMARY KEY (begin_time, end_time, dbid, instance_number)
);

CREATE TABLE wrh$_datafile (
  dbid NUMBER NOT NULL,
  file# NUMBER NOT NULL,
  creation_change# NUMBER NOT NULL,
  filename VARCHAR2(513) NOT NULL,
  ts# NUMBER NOT NULL,
  tsname VARCHAR2(30),
  block_size NUMBER,
  CONSTRAINT wrh$_datafile_pk PRIMARY KEY (dbid, file#, creation_change#)
);

CREATE TABLE wrh$_filestatxs (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  file# NUMBER NOT NULL,
  creation_change# NUMBER NOT NULL,
  phyrds NUMBER,
  phywrts NUMBER,
  singleblkrds NUMBER,
  readtim NUMBER,
  writetim NUMBER,
  singleblkrdtim NUMBER,
  phyblkrd NUMBER,
  phyblkwrt NUMBER,
  wait_count NUMBER,
  time NUMBER,
  CONSTRAINT wrh$_filestatxs_pk PRIMARY KEY (dbid, snap_id, instance_number, file#, creation_change#)
);

CREATE TABLE wrh$_rowcache_summary (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  parameter VARCHAR2(32) NOT NULL,
  total_usage NUMBER,
  usage NUMBER,
  gets NUMBER,
  getmisses NUMBER,
  scans NUMBER,
  scanmisses NUMBER,
  scancompletes NUMBER,
  modifications NUMBER,
  flushes NUMBER,
  dlm_requests NUMBER,
  dlm_conflicts NUMBER,
  dlm_releases NUMBER,
  CONSTRAINT wrh$_rowcache_summary_pk PRIMARY KEY (dbid, snap_id, instance_number, parameter)
);

CREATE TABLE wrh$_librarycache (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  namespace VARCHAR2(15) NOT NULL,
  gets NUMBER,
  gethits NUMBER,
  pins NUMBER,
  pinhits NUMBER,
  reloads NUMBER,
  invalidations NUMBER,
  dlm_lock_requests NUMBER,
  dlm_pin_requests NUMBER,
  dlm_pin_releases NUMBER,
  dlm_invalidation_requests NUMBER,
  dlm_invalidations NUMBER,
  CONSTRAINT wrh$_librarycache_pk PRIMARY KEY (dbid, snap_id, instance_number, namespace)
);

CREATE TABLE wrh$_buffer_pool_statistics (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  id NUMBER NOT NULL,
  name VARCHAR2(20),
  block_size NUMBER,
  set_msize NUMBER,
  cnum_repl NUMBER,
  cnum_write NUMBER,
  cnum_set NUMBER,
  buf_got NUMBER,
  sum_write NUMBER,
  sum_scan NUMBER,
  free_buffer_wait NUMBER,
  write_complete_wait NUMBER,
  buffer_busy_wait NUMBER,
  free_buffer_inspected NUMBER,
  dirty_buffers_inspected NUMBER,
  db_block_change NUMBER,
  db_block_gets NUMBER,
  consistent_gets NUMBER,
  physical_reads NUMBER,
  physical_writes NUMBER,
  CONSTRAINT wrh$_buffer_pool_statistics_pk PRIMARY KEY (dbid, snap_id, instance_number, id)
);

CREATE TABLE wrh$_enqueue_stat (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  eq_type VARCHAR2(2) NOT NULL,
  req_reason VARCHAR2(64) NOT NULL,
  total_req# NUMBER,
  total_wait# NUMBER,
  succ_req# NUMBER,
  failed_req# NUMBER,
  cum_wait_time NUMBER,
  event# NUMBER,
  CONSTRAINT wrh$_enqueue_stat_pk PRIMARY KEY (dbid, snap_id, instance_number, eq_type, req_reason)
);

CREATE TABLE wrh$_resource_limit (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  resource_name VARCHAR2(30) NOT NULL,
  current_utilization NUMBER,
  max_utilization NUMBER,
  initial_allocation VARCHAR2(10),
  limit_value VARCHAR2(10),
  CONSTRAINT wrh$_resource_limit_pk PRIMARY KEY (dbid, snap_id, instance_number, resource_name)
);

CREATE TABLE wrh$_metric_name (
  dbid NUMBER NOT NULL,
  group_id NUMBER NOT NULL,
  group_name VARCHAR2(64),
  metric_id NUMBER NOT NULL,
  metric_name VARCHAR2(64) NOT NULL,
  metric_unit VARCHAR2(64) NOT NULL,
  CONSTRAINT wrh$_metric_name_pk PRIMARY KEY (dbid, group_id, metric_id)
);

CREATE TABLE wrh$_sysmetric_summary (
  snap_id NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  begin_time DATE NOT NULL,
  end_time DATE NOT NULL,
  intsize NUMBER NOT NULL,
  group_id NUMBER NOT NULL,
  metric_id NUMBER NOT NULL,
  num_interval NUMBER NOT NULL,
  minval NUMBER NOT NULL,
  maxval NUMBER NOT NULL,
  average NUMBER NOT NULL,
  standard_deviation NUMBER NOT NULL,
  CONSTRAINT wrh$_sysmetric_summary_pk PRIMARY KEY (dbid, snap_id, instance_number, group_id, metric_id)
);

CREATE VIEW dba_hist_snapshot AS
  SELECT snap_id, dbid, instance_number, startup_time, begin_interval_time, end_interval_time, flush_elapsed, snap_level, error_count, snap_flag FROM wrm$_snapshot WHERE status = 0;
CREATE PUBLIC SYNONYM dba_hist_snapshot FOR sys.dba_hist_snapshot;
GRANT SELECT ON dba_hist_snapshot TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_database_instance AS
  SELECT dbid, instance_number, startup_time, parallel, version, db_name, instance_name, host_name, last_ash_sample_id, platform_name FROM wrm$_database_instance;
CREATE PUBLIC SYNONYM dba_hist_database_instance FOR sys.dba_hist_database_instance;
GRANT SELECT ON dba_hist_database_instance TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_wr_control AS
  SELECT dbid, snap_interval, retention, TO_CHAR(topnsql) topnsql FROM wrm$_wr_control;
CREATE PUBLIC SYNONYM dba_hist_wr_control FOR sys.dba_hist_wr_control;
GRANT SELECT ON dba_hist_wr_control TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_baseline AS
  SELECT dbid, baseline_id, baseline_name, start_snap_id, end_snap_id FROM wrm$_baseline;
CREATE PUBLIC SYNONYM dba_hist_baseline FOR sys.dba_hist_baseline;
GRANT SELECT ON dba_hist_baseline TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_stat_name AS
  SELECT dbid, stat_id, stat_name FROM wrh$_stat_name;
CREATE PUBLIC SYNONYM dba_hist_stat_name FOR sys.dba_hist_stat_name;
GRANT SELECT ON dba_hist_stat_name TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_sysstat AS
  SELECT s.snap_id, s.dbid, s.instance_number, s.stat_id, n.stat_name, s.value FROM wrh$_sysstat s, wrh$_stat_name n WHERE n.dbid = s.dbid AND n.stat_id = s.stat_id;
CREATE PUBLIC SYNONYM dba_hist_sysstat FOR sys.dba_hist_sysstat;
GRANT SELECT ON dba_hist_sysstat TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_event_name AS
  SELECT dbid, event_id, event_name, wait_class_id, wait_class FROM wrh$_event_name;
CREATE PUBLIC SYNONYM dba_hist_event_name FOR sys.dba_hist_event_name;
GRANT SELECT ON dba_hist_event_name TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_system_event AS
  SELECT e.snap_id, e.dbid, e.instance_number, e.event_id, n.event_name, n.wait_class_id, n.wait_class, e.total_waits, e.total_timeouts, e.time_waited_micro FROM wrh$_system_event e, wrh$_event_name n WHERE n.dbid = e.dbid AND n.event_id = e.event_id;
CREATE PUBLIC SYNONYM dba_hist_system_event FOR sys.dba_hist_system_event;
GRANT SELECT ON dba_hist_system_event TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_bg_event_summary AS
  SELECT e.snap_id, e.dbid, e.instance_number, e.event_id, n.event_name, n.wait_class_id, n.wait_class, e.total_waits, e.total_timeouts, e.time_waited_micro FROM wrh$_bg_event_summary e, wrh$_event_name n WHERE n.dbid = e.dbid AND n.event_id = e.event_id;
CREATE PUBLIC SYNONYM dba_hist_bg_event_summary FOR sys.dba_hist_bg_event_summary;
GRANT SELECT ON dba_hist_bg_event_summary TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_event_histogram AS
  SELECT h.snap_id, h.dbid, h.instance_number, h.event_id, n.event_name, n.wait_class_id, n.wait_class, h.wait_time_milli, h.wait_count FROM wrh$_event_histogram h, wrh$_event_name n WHERE n.dbid = h.dbid AND n.event_id = h.event_id;
CREATE PUBLIC SYNONYM dba_hist_event_histogram FOR sys.dba_hist_event_histogram;
GRANT SELECT ON dba_hist_event_histogram TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_sqlstat AS
  SELECT snap_id, dbid, instance_number, sql_id, plan_hash_value, optimizer_cost, optimizer_mode, optimizer_env_hash_value, sharable_mem, loaded_versions, version_count, module, action, sql_profile, force_matching_signature, parsing_schema_id, parsing_schema_name, fetches_total, fetches_delta, end_of_fetch_count_total, end_of_fetch_count_delta, sorts_total, sorts_delta, executions_total, executions_delta, loads_total, loads_delta, invalidations_total, invalidations_delta, parse_calls_total, parse_calls_delta, disk_reads_total, disk_reads_delta, buffer_gets_total, buffer_gets_delta, rows_processed_total, rows_processed_delta, cpu_time_total, cpu_time_delta, elapsed_time_total, elapsed_time_delta, iowait_total, iowait_delta, clwait_total, clwait_delta, apwait_total, apwait_delta, ccwait_total, ccwait_delta, direct_writes_total, direct_writes_delta, plsexec_time_total, plsexec_time_delta, javexec_time_total, javexec_time_delta, px_servers_execs_total, px_servers_execs_delta FROM wrh$_sqlstat;
CREATE PUBLIC SYNONYM dba_hist_sqlstat FOR sys.dba_hist_sqlstat;
GRANT SELECT ON dba_hist_sqlstat TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_sqltext AS
  SELECT dbid, sql_id, sql_text, command_type FROM wrh$_sqltext;
CREATE PUBLIC SYNONYM dba_hist_sqltext FOR sys.dba_hist_sqltext;
GRANT SELECT ON dba_hist_sqltext TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_sql_plan AS
  SELECT dbid, sql_id, plan_hash_value, id, operation, options, object_node, object#, object_owner, object_name, object_type, optimizer, parent_id, depth, position, cost, cardinality, bytes, cpu_cost, io_cost, access_predicates, filter_predicates, timestamp FROM wrh$_sql_plan;
CREATE PUBLIC SYNONYM dba_hist_sql_plan FOR sys.dba_hist_sql_plan;
GRANT SELECT ON dba_hist_sql_plan TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_active_sess_history AS
  SELECT a.snap_id, a.dbid, a.instance_number, a.sample_id, a.sample_time, a.session_id, a.session_serial#, a.user_id, a.sql_id, a.sql_child_number, a.sql_plan_hash_value, a.service_hash, a.session_type, a.sql_opcode, a.current_obj#, a.current_file#, a.current_block#, a.seq#, a.event_id, a.p1, a.p2, a.p3, a.wait_time, a.time_waited, a.program, a.module, a.action, a.client_id, a.session_state, a.blocking_session, a.xid, a.force_matching_signature, n.event_name event, n.wait_class_id, n.wait_class FROM wrh$_active_session_history a, (SELECT dbid, event_id, event_name, wait_class_id, wait_class FROM wrh$_event_name UNION ALL SELECT DISTINCT dbid, 0, NULL, NULL, NULL FROM wrm$_wr_control) n WHERE n.dbid = a.dbid AND n.event_id = NVL(a.event_id, 0);
CREATE PUBLIC SYNONYM dba_hist_active_sess_history FOR sys.dba_hist_active_sess_history;
GRANT SELECT ON dba_hist_active_sess_history TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_sys_time_model AS
  SELECT s.snap_id, s.dbid, s.instance_number, s.stat_id, n.stat_name, s.value FROM wrh$_sys_time_model s, wrh$_stat_name n WHERE n.dbid = s.dbid AND n.stat_id = s.stat_id;
CREATE PUBLIC SYNONYM dba_hist_sys_time_model FOR sys.dba_hist_sys_time_model;
GRANT SELECT ON dba_hist_sys_time_model TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_osstat_name AS
  SELECT dbid, stat_id, stat_name FROM wrh$_osstat_name;
CREATE PUBLIC SYNONYM dba_hist_osstat_name FOR sys.dba_hist_osstat_name;
GRANT SELECT ON dba_hist_osstat_name TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_osstat AS
  SELECT s.snap_id, s.dbid, s.instance_number, s.stat_id, n.stat_name, s.value FROM wrh$_osstat s, wrh$_osstat_name n WHERE n.dbid = s.dbid AND n.stat_id = s.stat_id;
CREATE PUBLIC SYNONYM dba_hist_osstat FOR sys.dba_hist_osstat;
GRANT SELECT ON dba_hist_osstat TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_seg_stat AS
  SELECT snap_id, dbid, instance_number, ts#, obj#, dataobj#, logical_reads_total, logical_reads_delta, buffer_busy_waits_total, buffer_busy_waits_delta, db_block_changes_total, db_block_changes_delta, physical_reads_total, physical_reads_delta, physical_writes_total, physical_writes_delta, physical_reads_direct_total, physical_reads_direct_delta, physical_writes_direct_total, physical_writes_direct_delta, itl_waits_total, itl_waits_delta, row_lock_waits_total, row_lock_waits_delta, gc_cr_blocks_served_total, gc_cr_blocks_served_delta, gc_cu_blocks_served_total, gc_cu_blocks_served_delta, space_used_total, space_used_delta, space_allocated_total, space_allocated_delta, table_scans_total, table_scans_delta FROM wrh$_seg_stat;
CREATE PUBLIC SYNONYM dba_hist_seg_stat FOR sys.dba_hist_seg_stat;
GRANT SELECT ON dba_hist_seg_stat TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_seg_stat_obj AS
  SELECT dbid, ts#, obj#, dataobj#, owner, object_name, subobject_name, object_type, tablespace_name, partition_type FROM wrh$_seg_stat_obj;
CREATE PUBLIC SYNONYM dba_hist_seg_stat_obj FOR sys.dba_hist_seg_stat_obj;
GRANT SELECT ON dba_hist_seg_stat_obj TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_latch_name AS
  SELECT dbid, latch_hash, latch_name FROM wrh$_latch_name;
CREATE PUBLIC SYNONYM dba_hist_latch_name FOR sys.dba_hist_latch_name;
GRANT SELECT ON dba_hist_latch_name TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_latch AS
  SELECT l.snap_id, l.dbid, l.instance_number, l.latch_hash, n.latch_name, l.level#, l.gets, l.misses, l.sleeps, l.immediate_gets, l.immediate_misses, l.spin_gets, l.sleep1, l.sleep2, l.sleep3, l.sleep4, l.wait_time FROM wrh$_latch l, wrh$_latch_name n WHERE n.dbid = l.dbid AND n.latch_hash = l.latch_hash;
CREATE PUBLIC SYNONYM dba_hist_latch FOR sys.dba_hist_latch;
GRANT SELECT ON dba_hist_latch TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_waitstat AS
  SELECT snap_id, dbid, instance_number, class, wait_count, time FROM wrh$_waitstat;
CREATE PUBLIC SYNONYM dba_hist_waitstat FOR sys.dba_hist_waitstat;
GRANT SELECT ON dba_hist_waitstat TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_sga AS
  SELECT snap_id, dbid, instance_number, name, value FROM wrh$_sga;
CREATE PUBLIC SYNONYM dba_hist_sga FOR sys.dba_hist_sga;
GRANT SELECT ON dba_hist_sga TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_sgastat AS
  SELECT snap_id, dbid, instance_number, name, pool, bytes FROM wrh$_sgastat;
CREATE PUBLIC SYNONYM dba_hist_sgastat FOR sys.dba_hist_sgastat;
GRANT SELECT ON dba_hist_sgastat TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_pgastat AS
  SELECT snap_id, dbid, instance_number, name, value FROM wrh$_pgastat;
CREATE PUBLIC SYNONYM dba_hist_pgastat FOR sys.dba_hist_pgastat;
GRANT SELECT ON dba_hist_pgastat TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_parameter AS
  SELECT p.snap_id, p.dbid, p.instance_number, p.parameter_hash, n.parameter_name, p.value, p.isdefault, p.ismodified FROM wrh$_parameter p, wrh$_parameter_name n WHERE n.dbid = p.dbid AND n.parameter_hash = p.parameter_hash;
CREATE PUBLIC SYNONYM dba_hist_parameter FOR sys.dba_hist_parameter;
GRANT SELECT ON dba_hist_parameter TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_undostat AS
  SELECT snap_id, dbid, instance_number, begin_time, end_time, undotsn, undoblks, txncount, maxquerylen, maxqueryid, maxconcurrency, unxpstealcnt, unxpblkrelcnt, unxpblkreucnt, expstealcnt, expblkrelcnt, expblkreucnt, ssolderrcnt, nospaceerrcnt, activeblks, unexpiredblks, expiredblks, tuned_undoretention FROM wrh$_undostat;
CREATE PUBLIC SYNONYM dba_hist_undostat FOR sys.dba_hist_undostat;
GRANT SELECT ON dba_hist_undostat TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_datafile AS
  SELECT dbid, file#, creation_change#, filename, ts#, tsname, block_size FROM wrh$_datafile;
CREATE PUBLIC SYNONYM dba_hist_datafile FOR sys.dba_hist_datafile;
GRANT SELECT ON dba_hist_datafile TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_filestatxs AS
  SELECT f.snap_id, f.dbid, f.instance_number, f.file#, f.creation_change#, d.filename, d.ts#, d.tsname, d.block_size, f.phyrds, f.phywrts, f.singleblkrds, f.readtim, f.writetim, f.singleblkrdtim, f.phyblkrd, f.phyblkwrt, f.wait_count, f.time FROM wrh$_filestatxs f, wrh$_datafile d WHERE d.dbid = f.dbid AND d.file# = f.file# AND d.creation_change# = f.creation_change#;
CREATE PUBLIC SYNONYM dba_hist_filestatxs FOR sys.dba_hist_filestatxs;
GRANT SELECT ON dba_hist_filestatxs TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_rowcache_summary AS
  SELECT snap_id, dbid, instance_number, parameter, total_usage, usage, gets, getmisses, scans, scanmisses, scancompletes, modifications, flushes, dlm_requests, dlm_conflicts, dlm_releases FROM wrh$_rowcache_summary;
CREATE PUBLIC SYNONYM dba_hist_rowcache_summary FOR sys.dba_hist_rowcache_summary;
GRANT SELECT ON dba_hist_rowcache_summary TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_librarycache AS
  SELECT snap_id, dbid, instance_number, namespace, gets, gethits, pins, pinhits, reloads, invalidations, dlm_lock_requests, dlm_pin_requests, dlm_pin_releases, dlm_invalidation_requests, dlm_invalidations FROM wrh$_librarycache;
CREATE PUBLIC SYNONYM dba_hist_librarycache FOR sys.dba_hist_librarycache;
GRANT SELECT ON dba_hist_librarycache TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_buffer_pool_stat AS
  SELECT snap_id, dbid, instance_number, id, name, block_size, set_msize, cnum_repl, cnum_write, cnum_set, buf_got, sum_write, sum_scan, free_buffer_wait, write_complete_wait, buffer_busy_wait, free_buffer_inspected, dirty_buffers_inspected, db_block_change, db_block_gets, consistent_gets, physical_reads, physical_writes FROM wrh$_buffer_pool_statistics;
CREATE PUBLIC SYNONYM dba_hist_buffer_pool_stat FOR sys.dba_hist_buffer_pool_stat;
GRANT SELECT ON dba_hist_buffer_pool_stat TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_enqueue_stat AS
  SELECT snap_id, dbid, instance_number, eq_type, req_reason, total_req#, total_wait#, succ_req#, failed_req#, cum_wait_time, event# FROM wrh$_enqueue_stat;
CREATE PUBLIC SYNONYM dba_hist_enqueue_stat FOR sys.dba_hist_enqueue_stat;
GRANT SELECT ON dba_hist_enqueue_stat TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_resource_limit AS
  SELECT snap_id, dbid, instance_number, resource_name, current_utilization, max_utilization, initial_allocation, limit_value FROM wrh$_resource_limit;
CREATE PUBLIC SYNONYM dba_hist_resource_limit FOR sys.dba_hist_resource_limit;
GRANT SELECT ON dba_hist_resource_limit TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_metric_name AS
  SELECT dbid, group_id, group_name, metric_id, metric_name, metric_unit FROM wrh$_metric_name;
CREATE PUBLIC SYNONYM dba_hist_metric_name FOR sys.dba_hist_metric_name;
GRANT SELECT ON dba_hist_metric_name TO SELECT_CATALOG_ROLE;

CREATE VIEW dba_hist_sysmetric_summary AS
  SELECT snap_id, dbid, instance_number, begin_time, end_time, intsize, group_id, metric_id, num_interval, minval, maxval, average, standard_deviation FROM wrh$_sysmetric_summary;
CREATE PUBLIC SYNONYM dba_hist_sysmetric_summary FOR sys.dba_hist_sysmetric_summary;
GRANT SELECT ON dba_hist_sysmetric_summary TO SELECT_CATALOG_ROLE;

