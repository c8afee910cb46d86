--| Work of each Streams apply process over the interval: messages received and applied,
--| transactions applied and rolled back, waits on dependencies and commits, the time its servers
--| spent dequeuing and applying, and its lag at the end. A growing lag means apply cannot keep up.
select e.apply_name,
       e.coord_total_received - nvl(b.coord_total_received, 0) "Txns Received",
       e.coord_total_applied - nvl(b.coord_total_applied, 0) "Txns Applied",
       e.coord_total_rollbacks - nvl(b.coord_total_rollbacks, 0) "Txns Rolled Back",
       e.server_total_messages_applied - nvl(b.server_total_messages_applied, 0) "Msgs Applied",
       e.reader_total_messages_dequeued - nvl(b.reader_total_messages_dequeued, 0) "Msgs Dequeued",
       e.coord_total_wait_deps - nvl(b.coord_total_wait_deps, 0) "Dependency Waits",
       e.coord_total_wait_cmts - nvl(b.coord_total_wait_cmts, 0) "Commit Waits",
       (e.server_elapsed_dequeue_time - nvl(b.server_elapsed_dequeue_time, 0)) / 100 "Dequeue Time (s)",
       (e.server_elapsed_apply_time - nvl(b.server_elapsed_apply_time, 0)) / 100 "Apply Time (s)",
       e.reader_lag "Reader Lag (s)",
       e.coord_lwm_lag "Coordinator Lag (s)"
  from dba_hist_streams_apply_sum e, dba_hist_streams_apply_sum b
 where e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.snap_id(+) = :pBgnSnap
   and b.apply_name(+) = e.apply_name
   and b.startup_time(+) = e.startup_time
 order by 3 desc, e.apply_name
