--| Messages through each buffered (in-memory) Streams queue over the interval: enqueued, dequeued
--| and spilled to disk, per second, and the messages still queued at the end. Spilled messages
--| mean the queue outgrew the Streams pool or its subscribers fall behind.
select e.queue_schema || '.' || e.queue_name queue_name,
       e.cnum_msgs - nvl(b.cnum_msgs, 0) "Incoming Msgs",
       (e.cnum_msgs - nvl(b.cnum_msgs, 0)) - (e.num_msgs - nvl(b.num_msgs, 0)) "Outgoing Msgs",
       e.cspill_msgs - nvl(b.cspill_msgs, 0) "Spilled Msgs",
       round(decode(ela.seconds, 0, 0, (e.cnum_msgs - nvl(b.cnum_msgs, 0)) / ela.seconds), 2) "Incoming Msgs/s",
       round(decode(ela.seconds, 0, 0, ((e.cnum_msgs - nvl(b.cnum_msgs, 0)) - (e.num_msgs - nvl(b.num_msgs, 0))) / ela.seconds), 2) "Outgoing Msgs/s",
       round(decode(ela.seconds, 0, 0, (e.cspill_msgs - nvl(b.cspill_msgs, 0)) / ela.seconds), 2) "Spilled Msgs/s",
       e.num_msgs "Queued Msgs at End",
       (e.elapsed_enqueue_time - nvl(b.elapsed_enqueue_time, 0)) / 100 "Enqueue Time (s)",
       (e.elapsed_dequeue_time - nvl(b.elapsed_dequeue_time, 0)) / 100 "Dequeue Time (s)"
  from dba_hist_buffered_queues e, dba_hist_buffered_queues b,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) seconds from dual) ela
 where e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.snap_id(+) = :pBgnSnap
   and b.queue_schema(+) = e.queue_schema
   and b.queue_name(+) = e.queue_name
   and b.startup_time(+) = e.startup_time
 order by 2 desc, 1
