--| Work of each Streams capture process over the interval: messages captured from the redo and
--| enqueued, per second, the share of its time spent evaluating rules, enqueuing, waiting for redo
--| and paused for flow control, and its lag at the end. Much redo wait time means capture is idle.
select e.capture_name,
       e.total_messages_captured - nvl(b.total_messages_captured, 0) "Captured Msgs",
       e.total_messages_enqueued - nvl(b.total_messages_enqueued, 0) "Enqueued Msgs",
       round(decode(ela.seconds, 0, 0, (e.total_messages_captured - nvl(b.total_messages_captured, 0)) / ela.seconds), 2) "Captured Msgs/s",
       round(decode(ela.seconds, 0, 0, (e.total_messages_enqueued - nvl(b.total_messages_enqueued, 0)) / ela.seconds), 2) "Enqueued Msgs/s",
       round(decode(ela.seconds, 0, 0, (e.elapsed_rule_time - nvl(b.elapsed_rule_time, 0)) / ela.seconds), 2) "Pct Rule Time",
       round(decode(ela.seconds, 0, 0, (e.elapsed_enqueue_time - nvl(b.elapsed_enqueue_time, 0)) / ela.seconds), 2) "Pct Enqueue Time",
       round(decode(ela.seconds, 0, 0, (e.elapsed_redo_wait_time - nvl(b.elapsed_redo_wait_time, 0)) / ela.seconds), 2) "Pct Redo Wait Time",
       round(decode(ela.seconds, 0, 0, (e.elapsed_pause_time - nvl(b.elapsed_pause_time, 0)) / ela.seconds), 2) "Pct Pause Time",
       e.lag "Lag (s)"
  from dba_hist_streams_capture e, dba_hist_streams_capture b,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) seconds from dual) ela
 where e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.snap_id(+) = :pBgnSnap
   and b.capture_name(+) = e.capture_name
   and b.startup_time(+) = e.startup_time
 order by 2 desc, e.capture_name
